// The wall's collision: the eye is held the keep distance in front of the wall plane, within
// the wall's lengthened extent and up to 0.7 above its top edge.
#include "Wall.h"

#include "CollisionSign.h"

bool CWall::collide(float* eye, float keepDistance) {
    const float (&w)[3][4] = collisionPts;
    if (w[0][0] != w[0][2] && w[2][0] == w[2][2]) {
        if (!isBetweenEnds(eye[0], w[0][0], w[0][2])) return false;  // wall of constant z
    } else if (w[0][0] == w[0][2]) {
        if (!isBetweenEnds(eye[2], w[2][0], w[2][2])) return false;  // wall of constant x
    }

    if (eye[1] < w[1][0] && eye[1] < w[1][2]) return false;
    if (eye[1] - 0.7f >= w[1][0] && eye[1] - 0.7f >= w[1][2]) return false;  // 0.7 over the top or more

    const float s = normal[0] * eye[0] + normal[1] * eye[1] + normal[2] * eye[2] + dist;
    if (!(-0.5f < s && s < keepDistance)) return false;

    for (int axis = 0; axis < 3; ++axis) pushBack[axis] = (keepDistance - s) * normal[axis];
    return true;
}
