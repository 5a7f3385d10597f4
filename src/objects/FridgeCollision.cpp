// The fridge's collision: the eye keeps its distance from the fridge's square footprint.
#include "Fridge.h"

#include "CollisionSign.h"

bool CFridge::collide(float* eye, float keepDistance) {
    // Only an eye within 0.5 of the fridge's height is held; above or below it passes.
    if (!(pos[1] - 0.5f < eye[1] && eye[1] < pos[1] + 0.5f)) return false;
    const float reach = halfSize + keepDistance;
    const float dx = eye[0] - pos[0];
    const float dz = eye[2] - pos[2];
    if (absf(dx) > reach || absf(dz) > reach) return false;

    // The eye leaves by the axis it is farther out on: with reach 0.8, dx 0.2 and dz 0.6, pushBack
    // z is 0.2 towards dz's side, which puts the eye at 0.8.
    if (absf(dz) >= absf(dx)) {
        pushBack[0] = 0.0f;
        pushBack[1] = 0.0f;
        pushBack[2] = collisionSign(dz) * (reach - absf(dz));
    } else {
        pushBack[0] = collisionSign(dx) * (reach - absf(dx));
        pushBack[1] = 0.0f;
        pushBack[2] = 0.0f;
    }
    return true;
}
