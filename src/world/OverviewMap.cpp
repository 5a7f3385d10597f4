// The bird's-eye map marks, drawn over the scene while the view is raised.
#include "OverviewMap.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "DoriZor.h"
#include "Object.h"
#include "Player.h"

namespace {

// Walls are upright quads without thickness; seen from above, the solid cells between them
// would be holes onto the black background. A band this wide along the top of each wall, on
// its back side (away from the floor it faces), fills a solid cell from all its sides.
const float WALL_TOP_WIDTH = 0.5f;

void drawWallTop(const CObject& wall) {
    const float top = std::max(std::max(wall.pts[1][0], wall.pts[1][1]), std::max(wall.pts[1][2], wall.pts[1][3]));
    const float nx = wall.normal[0], nz = wall.normal[2];
    const float length = std::sqrt(nx * nx + nz * nz);
    if (length < 1e-4f) return;  // not an upright wall
    const float bx = -nx / length * WALL_TOP_WIDTH, bz = -nz / length * WALL_TOP_WIDTH;
    const float y = top + 0.01f;
    glVertex3f(wall.pts[0][0], y, wall.pts[2][0]);
    glVertex3f(wall.pts[0][1], y, wall.pts[2][1]);
    glVertex3f(wall.pts[0][1] + bx, y, wall.pts[2][1] + bz);
    glVertex3f(wall.pts[0][0] + bx, y, wall.pts[2][0] + bz);
}

// The open side of a fridge: angle 0 takes crates moving towards -z, so it opens to +z;
// 90 opens to +x, 180 to -z, 270 to -x.
bool openSideOf(float angle, float& sx, float& sz) {
    sx = sz = 0.0f;
    if (angle == 0.0f) sz = 1.0f;
    else if (angle == 90.0f) sx = 1.0f;
    else if (angle == 180.0f) sz = -1.0f;
    else if (angle == 270.0f) sx = -1.0f;
    else return false;
    return true;
}

// A bar across the open side and a wedge in front of it pointing in.
void drawFridgeOpening(const CDoriZor& fridge) {
    float sx, sz;
    if (!openSideOf(fridge.angle, sx, sz)) return;
    const float ax = -sz, az = sx;  // along the open side
    const float cx = fridge.pos[0], cz = fridge.pos[2], y = fridge.pos[1] + 1.0f;
    auto vertex = [&](float out, float along) {
        glVertex3f(cx + out * sx + along * ax, y, cz + out * sz + along * az);
    };
    glBegin(GL_QUADS);
    vertex(0.42f, -0.45f);
    vertex(0.58f, -0.45f);
    vertex(0.58f, 0.45f);
    vertex(0.42f, 0.45f);
    glEnd();
    glBegin(GL_TRIANGLES);
    vertex(0.95f, -0.25f);
    vertex(0.95f, 0.25f);
    vertex(0.65f, 0.0f);
    glEnd();
}

// An arrow at the player's place along the way the player faced when the view rose.
void drawFacingArrow(const CPlayer& player) {
    float fx = player.savedCentre[0] - player.eye->x;
    float fz = player.savedCentre[2] - player.eye->z;
    const float length = std::sqrt(fx * fx + fz * fz);
    if (length < 1e-4f) return;
    fx /= length;
    fz /= length;
    const float ax = -fz, az = fx;
    const float cx = player.eye->x, cz = player.eye->z, y = player.savedEyeY + 0.15f;
    auto vertex = [&](float ahead, float across) {
        glVertex3f(cx + ahead * fx + across * ax, y, cz + ahead * fz + across * az);
    };
    glBegin(GL_TRIANGLES);
    vertex(0.75f, 0.0f);
    vertex(-0.35f, 0.4f);
    vertex(-0.1f, 0.0f);
    vertex(0.75f, 0.0f);
    vertex(-0.1f, 0.0f);
    vertex(-0.35f, -0.4f);
    glEnd();
}

}  // namespace

void drawOverviewMap(const CPlayer& player, const std::vector<CObject*>& objects) {
    if (!player.overview) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);  // the marks' colours must not become the next model's material
    glDisable(GL_CULL_FACE);

    glColor3ub(178, 164, 140);  // stone
    glBegin(GL_QUADS);
    for (const CObject* o : objects)
        if (o->kind == KIND_WALL) drawWallTop(*o);
    glEnd();

    // The marks are drawn over whatever stands there, so they are never hidden.
    glDisable(GL_DEPTH_TEST);
    glColor3ub(64, 220, 96);
    for (const CObject* o : objects)
        if (o->kind == KIND_FRIDGE) drawFridgeOpening(*static_cast<const CDoriZor*>(o));

    glColor3ub(255, 214, 64);
    drawFacingArrow(player);
    glPopAttrib();
}
