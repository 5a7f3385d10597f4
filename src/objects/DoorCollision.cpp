// The door's collision: inside its approach zone the door starts opening (when its level is
// solved) and blocks the eye with its leaf's box; leaving the zone starts closing an open door.
#include "Door.h"

#include <cmath>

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

// The shut leaf runs one unit from the hinge in the direction the door is built in (+x for 0,
// +z for 90, -x for 180, -z for 270). Until the door stands fully open it stops a crate whose
// centre would cross that line within the leaf, as a wall does.
bool CDoor::blocksPush(const float* from, const float* to) const {
    if (openAngle != 0.0f && leafAngle == openAngle) return false;
    const float radians = orientation * 3.1415927f / 180.0f;
    const float alongX = std::cos(radians), alongZ = std::sin(radians);
    const float hingeX = pts[0][0], hingeZ = pts[2][0];
    // Signed distance across the leaf's line, and position along it, of a point.
    auto across = [&](const float* p) { return (p[0] - hingeX) * alongZ - (p[2] - hingeZ) * alongX; };
    auto along = [&](const float* p) { return (p[0] - hingeX) * alongX + (p[2] - hingeZ) * alongZ; };
    const float now = across(from), after = across(to);
    if ((now > 0.0f && after > 0.0f) || (now < 0.0f && after < 0.0f) || (now == 0.0f && after == 0.0f))
        return false;
    const float along0 = along(from);
    if (!(0.0f < along0 && along0 < 1.0f)) return false;
    return pos[1] - 1.2f < from[1] && from[1] < pos[1] + 1.2f;
}
