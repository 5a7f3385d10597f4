// Small helpers shared by the collision tests.
#pragma once

// Sign used by the collision corrections: +1 for zero and above, -1 below.
inline float collisionSign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// True when value lies between a and b, whichever of the two is larger (ends included).
inline bool isBetweenEnds(float value, float a, float b) {
    return (a <= b) ? (a <= value && value <= b) : (b <= value && value <= a);
}
