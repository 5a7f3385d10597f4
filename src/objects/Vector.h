// Three-component float vector used for the player's eye, look-at point and up vector.
#pragma once

class CVector {
public:
    float x, y, z;

    CVector() {}  // components left unset on purpose: callers always assign them
    CVector(float x, float y, float z);
    CVector(const CVector& a, const CVector& b);  // b - a

    void normalize();
    // Returns a heap-allocated cross product (this x v); the caller deletes it.
    CVector* cross(const CVector& v) const;
};
