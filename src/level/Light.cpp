// CLight: a light source with an owned position.
#include "Light.h"

CLight::CLight(float x, float y, float z, float strength)
    : position(new CVector(x, y, z)), strength(strength) {}

CLight::~CLight() { delete position; }
