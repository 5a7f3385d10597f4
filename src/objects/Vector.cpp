// CVector arithmetic.
#include "Vector.h"

#include <cmath>

CVector::CVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

// Points from a to b: with a = (1,2,3) and b = (4,6,3) the result is (3,4,0).
CVector::CVector(const CVector& a, const CVector& b) : x(b.x - a.x), y(b.y - a.y), z(b.z - a.z) {}

void CVector::normalize() {
    float length = std::sqrt(x * x + y * y + z * z);
    x /= length;
    y /= length;
    z /= length;
}

// Right-handed: (1,0,0) cross (0,1,0) gives (0,0,1).
CVector* CVector::cross(const CVector& v) const {
    return new CVector(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}
