// The door's collision: inside its approach zone the door starts opening (when its level is
// solved) and blocks the eye with its leaf's box; leaving the zone starts closing an open door.
#include "Door.h"

#include "CollisionSign.h"

bool CDoor::collide(float* eye, float /*keepDistance*/) {
    const bool inZone = zoneX < eye[0] && eye[0] < zoneX + zoneWidth && zoneZ < eye[2] &&
                        eye[2] < zoneZ + zoneDepth && pos[1] - 0.3f < eye[1] && eye[1] < pos[1] + 0.3f;
    if (!inZone) {
        if (leafAngle == openAngle) closing = true;
        return false;
    }

    if (satisfied) opening = true;

    if (eye[0] < pos[0] - halfX || eye[0] > pos[0] + halfX) return false;
    if (eye[2] < pos[2] - halfZ || eye[2] > pos[2] + halfZ) return false;

    const float dx = eye[0] - pos[0];
    const float dz = eye[2] - pos[2];
    if (absf(dz) >= absf(dx)) {
        pushBack[0] = 0.0f;
        pushBack[1] = 0.0f;
        pushBack[2] = collisionSign(dz) * (halfZ - absf(dz));
    } else {
        pushBack[0] = collisionSign(dx) * (halfX - absf(dx));
        pushBack[1] = 0.0f;
        pushBack[2] = 0.0f;
    }
    return true;
}
