// The floor tile's collision: it holds an eye that is within 0.2 of the keep distance above
// the tile at exactly that height.
#include "FloorTile.h"

#include "CollisionSign.h"

bool CFloorTile::collide(float* eye, float keepDistance) {
    if (!isBetweenEnds(eye[0], pts[0][0], pts[0][2])) return false;
    if (!isBetweenEnds(eye[2], pts[2][0], pts[2][2])) return false;
    if (eye[1] < pts[1][0] && eye[1] < pts[1][2]) return false;

    const float s = normal[0] * eye[0] + normal[1] * eye[1] + normal[2] * eye[2] + dist;
    if (!(keepDistance - 0.2f < s && s < keepDistance + 0.2f)) return false;

    pushBack[0] = 0.0f;
    pushBack[1] = (keepDistance - s) * normal[1];
    pushBack[2] = 0.0f;
    return true;
}
