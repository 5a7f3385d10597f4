// A light source of a level: position and strength, read from a "light" record.
// The light-map computation keeps its shadow records here as well.
#pragma once

#include "Vector.h"

class CLight {
public:
    CVector* position;  // owned
    float strength;     // brightness used by the light-map computation

    CLight(float x, float y, float z, float strength);
    ~CLight();
    CLight(const CLight&) = delete;
    CLight& operator=(const CLight&) = delete;
};
