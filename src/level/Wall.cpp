// CWall: an upright quad with a collision quad lengthened past both ends of the wall.
#include "Wall.h"

#include <cmath>

#include "Player.h"

namespace {

// Lengthens one row (x or z) of the corners along the wall: a corner lower than either of
// its two reference corners moves down by the extension, every other corner up.
void extendRow(const float row[4], float out[4]) {
    static const int reference[4][2] = {{1, 2}, {0, 2}, {1, 3}, {1, 2}};
    for (int k = 0; k < 4; ++k) {
        const bool lower = row[k] < row[reference[k][0]] || row[k] < row[reference[k][1]];
        out[k] = lower ? row[k] - WALL_END_EXTENSION : row[k] + WALL_END_EXTENSION;
    }
}

}  // namespace

CWall::CWall(const float corners[3][4], int texture, int levelNumber, int lightmap) : CFloorTile() {
    kind = KIND_WALL;
    this->texture = texture;
    stage = levelNumber;
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 4; ++k) pts[axis][k] = corners[axis][k];
    const float dx = pts[0][0] - pts[0][2], dz = pts[2][0] - pts[2][2];
    spanS = std::sqrt(dx * dx + dz * dz);
    spanT = std::fabs(pts[1][0] - pts[1][2]);
    deriveFromCorners(lightmap);

    // Start from a copy of the corners; that is also what an oblique wall keeps.
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 4; ++k) collisionPts[axis][k] = pts[axis][k];
    if (pts[0][0] == pts[0][2]) {
        extendRow(pts[2], collisionPts[2]);  // the wall runs along z
    } else if (pts[2][0] == pts[2][2]) {
        extendRow(pts[0], collisionPts[0]);  // the wall runs along x
    }
}

CWall::~CWall() {}

void CWall::draw(CPlayer* viewer, CTextureManager* textures, float*) {
    // From the raised map view walls are seen from both sides.
    drawQuad(viewer, textures, viewer->overview);
}
