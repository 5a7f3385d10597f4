// The push test: may the player push this crate one unit along the direction it looks?
#include <cstddef>

#include "CollisionSign.h"
#include "Door.h"
#include "DoriZor.h"
#include "Player.h"

namespace {

float signedDistance(const CObject* quad, const float* point) {
    return quad->normal[0] * point[0] + quad->normal[1] * point[1] + quad->normal[2] * point[2] + quad->dist;
}

// Does the wall's plane lie between the crate's centre and its destination?
bool wallBlocks(const CObject* wall, const float* from, const float* to) {
    if (!isBetweenEnds(from[1], wall->pts[1][0], wall->pts[1][2])) return false;
    if (wall->pts[0][0] == wall->pts[0][2]) {
        if (!isBetweenEnds(from[2], wall->pts[2][0], wall->pts[2][2])) return false;
    } else if (wall->pts[2][0] == wall->pts[2][2]) {
        if (!isBetweenEnds(from[0], wall->pts[0][0], wall->pts[0][2])) return false;
    }
    const float now = signedDistance(wall, from);
    const float after = signedDistance(wall, to);
    return (now > 0.0f && after < 0.0f) || (now < 0.0f && after > 0.0f);
}

bool isNear(float value, float centre, float below, float above) {
    return centre - below <= value && value <= centre + above;
}

// A fridge takes a crate only through its open side.
bool entersOpenSide(float angle, const float* step) {
    if (angle == 0.0f) return step[2] < 0.0f;
    if (angle == 90.0f) return step[0] < 0.0f;
    if (angle == 180.0f) return step[2] > 0.0f;
    if (angle == 270.0f) return step[0] > 0.0f;
    return false;
}

}  // namespace

bool CDoriZor::push(CPlayer* player, std::vector<CObject*> objects) {
    if (player == nullptr) return false;
    if (moving || satisfied) return false;

    const CVector& eye = *player->eye;
    const CVector& lookAt = *player->centre;

    // The player must look at the crate: the look-at point within 0.3 of its centre in x or z.
    const bool alignedX = pos[0] - 0.3f < lookAt.x && lookAt.x < pos[0] + 0.3f;
    const bool alignedZ = pos[2] - 0.3f < lookAt.z && lookAt.z < pos[2] + 0.3f;
    if (!alignedX && !alignedZ) return false;

    // All four lower corners must be in view.
    const float cornerOffsets[4][2] = {{0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}};
    for (const auto& offset : cornerOffsets) {
        if (!player->isVisible(pos[0] + offset[0], pos[1] - 0.3f, pos[2] + offset[1], 0.1f)) return false;
    }

    // The push goes along the axis the player looks along; a diagonal look pushes nothing.
    const float dx = lookAt.x - eye.x;
    const float dz = lookAt.z - eye.z;
    if (absf(dz) <= absf(dx) - 2.0f) {
        step[0] = 0.1f * collisionSign(dx);
        step[1] = 0.0f;
        step[2] = 0.0f;
    } else if (absf(dz - 2.0f) >= absf(dx)) {
        step[0] = 0.0f;
        step[1] = 0.0f;
        step[2] = 0.1f * collisionSign(dz);
    } else {
        return false;
    }
    frame = 0;

    const float destination[3] = {pos[0] + 10.0f * step[0], pos[1] + 10.0f * step[1], pos[2] + 10.0f * step[2]};

    int fridgeIndex = -1;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const CObject* other = objects[index];
        if (other == nullptr) continue;
        switch (other->kind) {
        case KIND_WALL:
            if (wallBlocks(other, pos, destination)) return false;
            break;
        case KIND_DOOR:
            if (static_cast<const CDoor*>(other)->blocksPush(pos, destination)) return false;
            break;
        case KIND_BOX:
            if (isNear(other->pos[0], destination[0], 0.1f, 0.1f) &&
                isNear(other->pos[1], destination[1], 0.1f, 0.1f) &&
                isNear(other->pos[2], destination[2], 0.1f, 0.1f))
                return false;
            break;
        case KIND_FRIDGE: {
            if (!isNear(other->pos[0], destination[0], 0.1f, 0.1f) ||
                !isNear(other->pos[1], destination[1], 0.5f, 1.5f) ||
                !isNear(other->pos[2], destination[2], 0.1f, 0.1f))
                break;
            if (other->satisfied) return false;
            const CDoriZor* fridge = dynamic_cast<const CDoriZor*>(other);
            if (fridge == nullptr || !entersOpenSide(fridge->angle, step)) return false;
            fridgeIndex = (int)index;
            break;
        }
        default:
            break;
        }
    }

    moving = true;
    if (fridgeIndex >= 0) {
        target = fridgeIndex;
        objects[fridgeIndex]->satisfied = true;
        lifted = false;
        step[1] = 0.05f;
    }
    return true;
}
