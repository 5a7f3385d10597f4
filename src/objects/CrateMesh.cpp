// Builds the crate's faces. Each face is given with the direction it should face, and its
// vertex order is chosen so that it is front-facing from that side (the game culls back faces).
#include "CrateMesh.h"

namespace {

struct Point {
    float x, y, z;
};

Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point scale(Point a, float f) { return {a.x * f, a.y * f, a.z * f}; }
float dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Orientation of a polygon (Newell's method): points along the side it is front-facing from.
Point polygonNormal(const Point* polygon, int count) {
    Point n = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

void store(float* out, Point p) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// Writes a quad (corners in order around it) facing along `facing`, starting at `first`.
void storeQuad(float (*vertices)[3], float (*normals)[3], int first, Point corners[4], Point facing) {
    if (dot(polygonNormal(corners, 4), facing) < 0.0f) {
        Point swap = corners[1];
        corners[1] = corners[3];
        corners[3] = swap;
    }
    for (int i = 0; i < 4; ++i) {
        store(vertices[first + i], corners[i]);
        store(normals[first + i], facing);
    }
}

// Writes a frame between an outer and an inner ring of four points (same rotational order) as
// a quad strip facing along `facing`. texCoords (may be null) go with the ring points.
void storeFrame(CrateMesh::Strip& strip, const Point outer[4], const Point inner[4], const float outerTex[4][2],
                const float innerTex[4][2], Point facing) {
    // A quad strip's first quad is vertices 0, 1, 3, 2: here first[0], second[0], second[1], first[1].
    Point tryOrder[4] = {inner[0], outer[0], outer[1], inner[1]};
    const bool innerFirst = dot(polygonNormal(tryOrder, 4), facing) >= 0.0f;
    for (int pair = 0; pair < 5; ++pair) {
        const int k = pair % 4;
        const int first = 2 * pair;
        const int second = first + 1;
        store(strip.vertices[innerFirst ? first : second], inner[k]);
        store(strip.vertices[innerFirst ? second : first], outer[k]);
        store(strip.normals[first], facing);
        store(strip.normals[second], facing);
        for (int c = 0; c < 2; ++c) {
            strip.texCoords[innerFirst ? first : second][c] = innerTex ? innerTex[k][c] : 0.0f;
            strip.texCoords[innerFirst ? second : first][c] = outerTex ? outerTex[k][c] : 0.0f;
        }
    }
}

const float LOW = 0.1f, HIGH = 0.9f;          // outer footprint
const float WALL = 0.04f;                     // wall thickness
const float TOP = 0.5f;                       // height of the side panels
const float FLOOR = 0.1f;                     // inner floor
const float SIDE = HIGH - LOW;                // 0.8
const float HOLE_LEFT = 0.2f, HOLE_RIGHT = 0.6f;   // along a side, from its left end (0.3 to 0.7)
const float HOLE_LOW = 0.3f, HOLE_HIGH = 0.41f;    // height of the handle openings

// One side of the crate seen from outside: s runs to the right along the side, t up,
// d inward through the wall.
struct Side {
    Point outward;
    Point right;
    Point origin;  // outer lower-left corner

    Side(Point n) : outward(n), right{n.z, 0.0f, -n.x} {
        const Point middle = {0.5f, 0.0f, 0.5f};
        origin = add(add(middle, scale(outward, SIDE / 2)), scale(right, -SIDE / 2));
    }
    Point at(float s, float t, float d) const {
        Point p = add(origin, scale(right, s));
        p.y += t;
        return add(p, scale(outward, -d));
    }
};

const Point UP = {0.0f, 1.0f, 0.0f};
const Point DOWN = {0.0f, -1.0f, 0.0f};

}  // namespace

CrateMesh::CrateMesh() {
    for (int i = 0; i < QUAD_VERTICES; ++i) quadIndices[i] = (uint32_t)i;
    for (int i = 0; i < STRIP_VERTICES; ++i) stripIndices[i] = (uint32_t)i;
    for (int i = 0; i < LINING_VERTICES; ++i) liningIndices[i] = (uint32_t)i;

    Point bottomCorners[4] = {{LOW, 0.0f, LOW}, {HIGH, 0.0f, LOW}, {HIGH, 0.0f, HIGH}, {LOW, 0.0f, HIGH}};
    storeQuad(bottom.vertices, bottom.normals, 0, bottomCorners, DOWN);
    const float in0 = LOW + WALL, in1 = HIGH - WALL;
    Point floorCorners[4] = {{in0, FLOOR, in0}, {in1, FLOOR, in0}, {in1, FLOOR, in1}, {in0, FLOOR, in1}};
    storeQuad(innerFloor.vertices, innerFloor.normals, 0, floorCorners, UP);

    const Point outwards[4] = {{0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}};
    for (int n = 0; n < 4; ++n) {
        const Side side(outwards[n]);
        const Point inward = scale(side.outward, -1.0f);
        const Point hole[4] = {side.at(HOLE_LEFT, HOLE_LOW, 0.0f), side.at(HOLE_RIGHT, HOLE_LOW, 0.0f),
                               side.at(HOLE_RIGHT, HOLE_HIGH, 0.0f), side.at(HOLE_LEFT, HOLE_HIGH, 0.0f)};
        const Point holeInside[4] = {side.at(HOLE_LEFT, HOLE_LOW, WALL), side.at(HOLE_RIGHT, HOLE_LOW, WALL),
                                     side.at(HOLE_RIGHT, HOLE_HIGH, WALL), side.at(HOLE_LEFT, HOLE_HIGH, WALL)};

        // Outer panel, textured: the picture covers the whole panel.
        const Point panel[4] = {side.at(0.0f, 0.0f, 0.0f), side.at(SIDE, 0.0f, 0.0f), side.at(SIDE, TOP, 0.0f),
                                side.at(0.0f, TOP, 0.0f)};
        const float panelTex[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        float holeTex[4][2];
        const float holeS[4] = {HOLE_LEFT, HOLE_RIGHT, HOLE_RIGHT, HOLE_LEFT};
        const float holeT[4] = {HOLE_LOW, HOLE_LOW, HOLE_HIGH, HOLE_HIGH};
        for (int k = 0; k < 4; ++k) {
            holeTex[k][0] = holeS[k] / SIDE;
            holeTex[k][1] = holeT[k] / TOP;
        }
        storeFrame(panels[n], panel, hole, panelTex, holeTex, side.outward);

        // Inner face, from the inner floor up to the top, facing into the crate.
        const Point innerFace[4] = {side.at(WALL, FLOOR, WALL), side.at(SIDE - WALL, FLOOR, WALL),
                                    side.at(SIDE - WALL, TOP, WALL), side.at(WALL, TOP, WALL)};
        storeFrame(innerStrips[n], innerFace, holeInside, nullptr, nullptr, inward);

        // The four faces lining the opening through the wall.
        Point lower[4] = {hole[0], hole[1], holeInside[1], holeInside[0]};
        storeQuad(linings[n].vertices, linings[n].normals, 0, lower, UP);
        Point upper[4] = {hole[3], hole[2], holeInside[2], holeInside[3]};
        storeQuad(linings[n].vertices, linings[n].normals, 4, upper, DOWN);
        Point left[4] = {hole[0], hole[3], holeInside[3], holeInside[0]};
        storeQuad(linings[n].vertices, linings[n].normals, 8, left, side.right);
        Point right[4] = {hole[1], hole[2], holeInside[2], holeInside[1]};
        storeQuad(linings[n].vertices, linings[n].normals, 12, right, scale(side.right, -1.0f));
    }

    // The rim along the top of the four walls.
    const Point rimOuter[4] = {{LOW, TOP, LOW}, {HIGH, TOP, LOW}, {HIGH, TOP, HIGH}, {LOW, TOP, HIGH}};
    const Point rimInner[4] = {{in0, TOP, in0}, {in1, TOP, in0}, {in1, TOP, in1}, {in0, TOP, in1}};
    storeFrame(innerStrips[4], rimOuter, rimInner, nullptr, nullptr, UP);
}
