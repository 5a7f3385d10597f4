// The push test: may the player push this crate one unit along the axis it walks along?
#include <cmath>
#include <cstddef>

#include "CollisionSign.h"
#include "Door.h"
#include "DoriZor.h"
#include "Player.h"
#include "PushRule.h"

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

// Half a cell: the eye must be within the crate's row or column, i.e. in the cell behind it.
const float HALF_CELL = 0.5f;
// Rounding room for an eye held exactly at the crate's footprint.
const float TOUCH_SLACK = 0.01f;

}  // namespace

bool squarePushStep(const CPlayer& player, const float* cratePos, float reach, float* step) {
    const float facingX = player.centre->x - player.eye->x;
    const float facingZ = player.centre->z - player.eye->z;
    const bool alongX = std::fabs(facingX) >= std::fabs(facingZ);
    const float major = alongX ? facingX : facingZ;
    const float minor = alongX ? facingZ : facingX;
    if (major == 0.0f) return false;
    // Within the limit of the axis the view is closest to; anything more is a diagonal.
    static const float limit = std::tan(PUSH_FACING_LIMIT_DEGREES * 3.14159265f / 180.0f);
    if (std::fabs(minor) > limit * std::fabs(major)) return false;

    const float direction = collisionSign(major);
    const int axis = alongX ? 0 : 2;
    const int otherAxis = alongX ? 2 : 0;
    const float eye[3] = {player.eye->x, player.eye->y, player.eye->z};
    // The crate lies ahead of the eye along the axis, within reach, and the eye stands in
    // its row or column: walking forward meets the face turned towards the player.
    const float ahead = (cratePos[axis] - eye[axis]) * direction;
    if (ahead <= 0.0f || ahead > reach) return false;
    if (std::fabs(eye[otherAxis] - cratePos[otherAxis]) >= HALF_CELL) return false;

    step[0] = step[1] = step[2] = 0.0f;
    step[axis] = 0.1f * direction;
    return true;
}

bool pushPathClear(const float* cratePos, const float* step, const std::vector<CObject*>& objects,
                   int& fridgeIndex) {
    const float destination[3] = {cratePos[0] + 10.0f * step[0], cratePos[1] + 10.0f * step[1],
                                   cratePos[2] + 10.0f * step[2]};
    fridgeIndex = -1;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const CObject* other = objects[index];
        if (other == nullptr) continue;
        switch (other->kind) {
        case KIND_WALL:
            if (wallBlocks(other, cratePos, destination)) return false;
            break;
        case KIND_DOOR:
            if (static_cast<const CDoor*>(other)->blocksPush(cratePos, destination)) return false;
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
    return true;
}

bool CDoriZor::push(CPlayer* player, std::vector<CObject*> objects) {
    // The world update asks only when the eye touches the crate: it stands at the edge of the
    // crate's footprint, give or take rounding.
    return pushWithin(player, objects, halfWidth + TOUCH_SLACK);
}

bool CDoriZor::pushWithin(CPlayer* player, const std::vector<CObject*>& objects, float reach) {
    if (player == nullptr) return false;
    if (moving || satisfied) return false;
    // Only walking forward pushes: turning, strafing, backing or standing still never does.
    if (!player->walkedForward) return false;

    float pushStep[3];
    if (!squarePushStep(*player, pos, reach, pushStep)) return false;
    int fridgeIndex = -1;
    if (!pushPathClear(pos, pushStep, objects, fridgeIndex)) return false;

    for (int axis = 0; axis < 3; ++axis) step[axis] = pushStep[axis];
    frame = 0;
    moving = true;
    if (fridgeIndex >= 0) {
        target = fridgeIndex;
        objects[fridgeIndex]->satisfied = true;
        lifted = false;
        step[1] = 0.05f;
    }
    return true;
}
