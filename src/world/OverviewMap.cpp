// The map marks, drawn over the scene seen from straight above.
#include "OverviewMap.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "DoriZor.h"
#include "MapView.h"
#include "Object.h"
#include "Player.h"

namespace {

// Walls are upright quads without thickness; seen from above, the solid cells between them
// would be holes onto the black background. A band MAP_WALL_TOP_WIDTH wide along the top of
// each wall, on its back side (away from the floor it faces), fills a solid cell from all its
// sides.
// Marks lie this far above the floor: over it, under crates and fridges.
const float FLOOR_MARK_LIFT = 0.02f;
// Height of the marks that are drawn over everything; above every wall top.
const float TOP_MARK_HEIGHT = 30.0f;

struct SFloorRect {
    int minX, maxX, minZ, maxZ;
    float y;
};

SFloorRect floorRectOf(const CObject& floor) {
    float lowX = floor.pts[0][0], highX = lowX, lowZ = floor.pts[2][0], highZ = lowZ, y = floor.pts[1][0];
    for (int k = 1; k < 4; ++k) {
        lowX = std::min(lowX, floor.pts[0][k]), highX = std::max(highX, floor.pts[0][k]);
        lowZ = std::min(lowZ, floor.pts[2][k]), highZ = std::max(highZ, floor.pts[2][k]);
        y = std::max(y, floor.pts[1][k]);
    }
    return SFloorRect{(int)std::lround(lowX), (int)std::lround(highX), (int)std::lround(lowZ), (int)std::lround(highZ),
                      y + FLOOR_MARK_LIFT};
}

// Every other cell a shade darker, so that cells stand apart on any floor, wood grain too.
void drawCellShading(const std::vector<CObject*>& objects) {
    glColor4ub(0, 0, 0, 56);
    glBegin(GL_QUADS);
    for (const CObject* o : objects) {
        if (o->kind != KIND_FLOOR) continue;
        const SFloorRect r = floorRectOf(*o);
        for (int x = r.minX; x < r.maxX; ++x)
            for (int z = r.minZ; z < r.maxZ; ++z) {
                if (((x + z) & 1) == 0) continue;
                glVertex3f((float)x, r.y, (float)z);
                glVertex3f((float)x, r.y, (float)z + 1.0f);
                glVertex3f((float)x + 1.0f, r.y, (float)z + 1.0f);
                glVertex3f((float)x + 1.0f, r.y, (float)z);
            }
    }
    glEnd();
}

// Lines along every cell side of the floor: a light line in a dark rim, which stands out on
// light tiles and dark wood alike, and apart from the seams of any floor texture.
void drawCellLines(const std::vector<CObject*>& objects, double pixelsPerUnit) {
    const float inner = (float)std::min(3.0, std::max(1.0, pixelsPerUnit / 40.0));
    const struct {
        float width;
        unsigned char r, g, b, a;
    } passes[2] = {{inner + 2.0f, 16, 12, 8, 210}, {inner, 236, 226, 200, 200}};
    for (const auto& pass : passes) {
        glLineWidth(pass.width);
        glColor4ub(pass.r, pass.g, pass.b, pass.a);
        glBegin(GL_LINES);
        for (const CObject* o : objects) {
            if (o->kind != KIND_FLOOR) continue;
            const SFloorRect r = floorRectOf(*o);
            for (int x = r.minX; x <= r.maxX; ++x) {
                glVertex3f((float)x, r.y, (float)r.minZ);
                glVertex3f((float)x, r.y, (float)r.maxZ);
            }
            for (int z = r.minZ; z <= r.maxZ; ++z) {
                glVertex3f((float)r.minX, r.y, (float)z);
                glVertex3f((float)r.maxX, r.y, (float)z);
            }
        }
        glEnd();
    }
    glLineWidth(1.0f);
}

void drawWallTop(const CObject& wall) {
    const float top = std::max(std::max(wall.pts[1][0], wall.pts[1][1]), std::max(wall.pts[1][2], wall.pts[1][3]));
    const float nx = wall.normal[0], nz = wall.normal[2];
    const float length = std::sqrt(nx * nx + nz * nz);
    if (length < 1e-4f) return;  // not an upright wall
    const float bx = -nx / length * MAP_WALL_TOP_WIDTH, bz = -nz / length * MAP_WALL_TOP_WIDTH;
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

// A bar across the open side and a wedge in front of it pointing in; a full fridge also gets
// a filled square over its top, in its own colour.
void drawFridgeMark(const CDoriZor& fridge) {
    const bool full = fridge.satisfied;
    const unsigned char* colour = full ? MAP_FULL_FRIDGE_COLOUR : MAP_EMPTY_FRIDGE_COLOUR;
    glColor3ub(colour[0], colour[1], colour[2]);
    const float cx = fridge.pos[0], cz = fridge.pos[2], y = TOP_MARK_HEIGHT;
    if (full) {
        glBegin(GL_QUADS);
        glVertex3f(cx - 0.32f, y, cz - 0.32f);
        glVertex3f(cx - 0.32f, y, cz + 0.32f);
        glVertex3f(cx + 0.32f, y, cz + 0.32f);
        glVertex3f(cx + 0.32f, y, cz - 0.32f);
        glEnd();
    }
    float sx, sz;
    if (!openSideOf(fridge.angle, sx, sz)) return;
    const float ax = -sz, az = sx;  // along the open side
    auto vertex = [&](float out, float along) {
        glVertex3f(cx + out * sx + along * ax, y, cz + out * sz + along * az);
    };
    glBegin(GL_QUADS);
    vertex(0.38f, -0.45f);
    vertex(0.5f, -0.45f);
    vertex(0.5f, 0.45f);
    vertex(0.38f, 0.45f);
    glEnd();
    if (full) return;  // nothing goes in any more
    glBegin(GL_TRIANGLES);
    vertex(0.95f, -0.25f);
    vertex(0.95f, 0.25f);
    vertex(0.6f, 0.0f);
    glEnd();
}

// An arrow at the player's place along the way the player faces, with a dark rim so that it
// stands out on light floors too.
void drawFacingArrow(const CPlayer& player) {
    float fx = player.centre->x - player.eye->x;
    float fz = player.centre->z - player.eye->z;
    const float length = std::sqrt(fx * fx + fz * fz);
    if (length < 1e-4f) return;
    fx /= length;
    fz /= length;
    const float ax = -fz, az = fx;
    const float cx = player.eye->x, cz = player.eye->z;
    auto arrow = [&](float grow, float y) {
        auto vertex = [&](float ahead, float across) {
            glVertex3f(cx + ahead * fx + across * ax, y, cz + ahead * fz + across * az);
        };
        glBegin(GL_TRIANGLES);
        vertex(0.42f + grow, 0.0f);
        vertex(-0.32f - grow, 0.34f + grow);
        vertex(-0.14f - grow, 0.0f);
        vertex(0.42f + grow, 0.0f);
        vertex(-0.14f - grow, 0.0f);
        vertex(-0.32f - grow, -0.34f - grow);
        glEnd();
    };
    glColor3ub(40, 24, 0);
    arrow(0.07f, TOP_MARK_HEIGHT + 1.0f);
    glColor3ub(255, 214, 64);
    arrow(0.0f, TOP_MARK_HEIGHT + 2.0f);
}

}  // namespace

void drawOverviewMap(const CPlayer& player, const std::vector<CObject*>& objects, double pixelsPerUnit) {
    if (!player.overview) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);  // the marks' colours must not become the next model's material
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Shading and lines lie on the floor: crates and fridges standing there cover them.
    glDepthMask(GL_FALSE);
    drawCellShading(objects);
    drawCellLines(objects, pixelsPerUnit);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    glColor3ub(178, 164, 140);  // stone
    glBegin(GL_QUADS);
    for (const CObject* o : objects)
        if (o->kind == KIND_WALL) drawWallTop(*o);
    glEnd();

    // The fridge marks and the arrow are drawn over whatever stands there, so they are never
    // hidden.
    glDisable(GL_DEPTH_TEST);
    for (const CObject* o : objects)
        if (o->kind == KIND_FRIDGE) drawFridgeMark(*static_cast<const CDoriZor*>(o));
    drawFacingArrow(player);
    glPopAttrib();
}
