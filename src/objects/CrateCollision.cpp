// The crate's collision: the eye is pushed out of the crate's square footprint along the
// axis of least penetration (a tie goes to z).
#include "DoriZor.h"

#include "CollisionSign.h"

bool CDoriZor::collide(float* eye, float /*keepDistance*/) {
    if (!(pos[1] < eye[1] && eye[1] < pos[1] + 1.0f)) return false;
    if (eye[0] < pos[0] - halfWidth || eye[0] > pos[0] + halfWidth) return false;
    if (eye[2] < pos[2] - halfWidth || eye[2] > pos[2] + halfWidth) return false;

    const float dx = eye[0] - pos[0];
    const float dz = eye[2] - pos[2];
    if (absf(dz) >= absf(dx)) {
        pushBack[0] = 0.0f;
        pushBack[1] = 0.0f;
        pushBack[2] = collisionSign(dz) * (halfWidth - absf(dz));
    } else {
        pushBack[0] = collisionSign(dx) * (halfWidth - absf(dx));
        pushBack[1] = 0.0f;
        pushBack[2] = 0.0f;
    }
    return true;
}
