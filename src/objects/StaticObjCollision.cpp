// Static decoration is never solid.
#include "StaticObj.h"

bool CStaticObj::collide(float* /*eye*/, float /*keepDistance*/) { return false; }
