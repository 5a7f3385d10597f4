// The crate and bottle meshes: dimensions from the model's description, and every face wound
// so that it survives back-face culling from the side its normal points to.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Bottle.h"
#include "CrateMesh.h"

namespace {

// Checks the crate and bottle meshes as plain vertex arrays, with no GL context. Newell's normal
// of each quad or triangle is built from the vertex positions in drawing order and compared with
// the stored vertex normals. A positive dot product means the side that glFrontFace(GL_CCW) keeps
// is also the side the normals light. Further tests keep the crate inside its footprint and
// height. They also pin the bottle's rings to a four-ring profile with a texture seam that wraps
// once and a capped top, and check that a translated bottle copy moves only its positions.
struct P {
    float x, y, z;
};

// Reads one vertex or normal; the arrays here hold three floats per vertex.
P at(const float* v) { return {v[0], v[1], v[2]}; }

// Newell's normal of a polygon: its direction is the side the polygon is front-facing from.
P faceNormal(const P* polygon, int count) {
    // The sum over the edges is twice the polygon's area times its unit normal. For the square
    // (0,0,0), (1,0,0), (1,1,0), (0,1,0), only the edge from (1,1) to (0,1) adds to z: (1 - 0) *
    // (1 + 1) = 2. The result is (0, 0, 2), so a polygon that is counter-clockwise seen from +z
    // points to +z.
    P n = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const P& a = polygon[i];
        // The modulo closes the polygon with the edge from the last vertex back to the first.
        const P& b = polygon[(i + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

float dot(P a, P b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P sum(P a, P b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// Every quad of GL_QUADS data must face the way its vertex normals point.
void expectQuadsFaceTheirNormals(const float (*vertices)[3], const float (*normals)[3], int count, const std::string& what) {
    // Checks count / 4 quads: the 16 vertices of a lining give 4 quads, and the 4 vertices of the
    // bottom or inner floor give one.
    for (int q = 0; q < count / 4; ++q) {
        P quad[4];
        P wanted = {0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            quad[i] = at(vertices[4 * q + i]);
            // Summing the four vertex normals gives the side the quad is lit from. A positive dot
            // with the winding normal means that side is also the one left standing by GL_BACK
            // culling.
            wanted = sum(wanted, at(normals[4 * q + i]));
        }
        const P n = faceNormal(quad, 4);
        EXPECT_GT(dot(n, wanted), 0.0f) << what << ", quad " << q;
    }
}

// The same for GL_QUAD_STRIP data: quad i is vertices 2i, 2i+1, 2i+3, 2i+2.
void expectStripFacesItsNormals(const float (*vertices)[3], const float (*normals)[3], int count, const std::string& what) {
    // The consecutive vertex pairs of a strip make count / 2 - 1 quads: 4 for a crate strip of 10
    // vertices, 8 for a bottle band of 18.
    for (int q = 0; q + 1 < count / 2; ++q) {
        // Strip vertices alternate between the strip's two edges, so the loop around quad q goes
        // up one pair and back along the next, for example 0, 1, 3, 2 for the first quad.
        const int order[4] = {2 * q, 2 * q + 1, 2 * q + 3, 2 * q + 2};
        P quad[4];
        P wanted = {0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            quad[i] = at(vertices[order[i]]);
            wanted = sum(wanted, at(normals[order[i]]));
        }
        const P n = faceNormal(quad, 4);
        // The normal's length is twice the quad's area, so a collapsed quad gets its own failure
        // message here.
        EXPECT_GT(std::sqrt(dot(n, n)), 1e-6f) << what << ", quad " << q << " is degenerate";
        EXPECT_GT(dot(n, wanted), 0.0f) << what << ", quad " << q;
    }
}

TEST(CrateMesh, EveryFaceIsFrontFacingFromTheSideItsNormalPointsTo) {
    const CrateMesh crate;
    // The crate is checked part by part: the bottom and the inner floor as single quads, four
    // linings of 16 quad vertices, and four outer panels and five inner strips of 10 strip
    // vertices each.
    expectQuadsFaceTheirNormals(crate.bottom.vertices, crate.bottom.normals, 4, "bottom");
    expectQuadsFaceTheirNormals(crate.innerFloor.vertices, crate.innerFloor.normals, 4, "inner floor");
    for (int i = 0; i < 4; ++i) {
        expectQuadsFaceTheirNormals(crate.linings[i].vertices, crate.linings[i].normals, 16, "lining " + std::to_string(i));
        expectStripFacesItsNormals(crate.panels[i].vertices, crate.panels[i].normals, 10, "panel " + std::to_string(i));
    }
    for (int i = 0; i < 5; ++i)
        expectStripFacesItsNormals(crate.innerStrips[i].vertices, crate.innerStrips[i].normals, 10,
                                   "inner strip " + std::to_string(i));
}

TEST(CrateMesh, NormalsPointOutOfTheSolidPlastic) {
    const CrateMesh crate;
    // The middle is the centre of the footprint 0.1 to 0.9 and half of the height 0.5 checked
    // below. Only the horizontal offset from it is used, so a wall's normal is judged by which way
    // it points across the floor.
    const P middle = {0.5f, 0.25f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        // Outer panels point away from the crate's middle, inner faces towards it.
        const P panel = at(crate.panels[i].vertices[0]);
        // Only the first vertex and first normal of each strip are sampled.
        EXPECT_GT(dot(at(crate.panels[i].normals[0]), {panel.x - middle.x, 0, panel.z - middle.z}), 0.0f) << i;
        const P inner = at(crate.innerStrips[i].vertices[0]);
        EXPECT_LT(dot(at(crate.innerStrips[i].normals[0]), {inner.x - middle.x, 0, inner.z - middle.z}), 0.0f) << i;
    }
    EXPECT_FLOAT_EQ(1.0f, crate.innerStrips[4].normals[0][1]) << "the rim faces up";
    // The bottom is seen from below and the inner floor from above, so their normals are -y and
    // +y.
    EXPECT_FLOAT_EQ(-1.0f, crate.bottom.normals[0][1]);
    EXPECT_FLOAT_EQ(1.0f, crate.innerFloor.normals[0][1]);
}

TEST(CrateMesh, StaysWithinTheFootprintAndHeight) {
    const CrateMesh crate;
    auto expectInside = [](const float (*vertices)[3], int count, const char* what) {
        for (int i = 0; i < count; ++i) {
            // Each bound allows 1e-6 for float rounding, except y at 0, so no vertex may go below
            // the ground.
            EXPECT_GE(vertices[i][0], 0.1f - 1e-6f) << what;
            EXPECT_LE(vertices[i][0], 0.9f + 1e-6f) << what;
            EXPECT_GE(vertices[i][2], 0.1f - 1e-6f) << what;
            EXPECT_LE(vertices[i][2], 0.9f + 1e-6f) << what;
            EXPECT_GE(vertices[i][1], 0.0f) << what;
            EXPECT_LE(vertices[i][1], 0.5f + 1e-6f) << what;
        }
    };
    expectInside(crate.bottom.vertices, 4, "bottom");
    expectInside(crate.innerFloor.vertices, 4, "inner floor");
    for (const auto& strip : crate.innerStrips) expectInside(strip.vertices, 10, "inner strip");
    for (const auto& strip : crate.panels) expectInside(strip.vertices, 10, "panel");
    for (const auto& lining : crate.linings) expectInside(lining.vertices, 16, "lining");
    // The inner floor is flat at height 0.1.
    for (const auto& v : crate.innerFloor.vertices) EXPECT_FLOAT_EQ(0.1f, v[1]);
}

TEST(Bottle, RingsHaveTheProfileRadiiAndHeights) {
    const Bottle bottle;
    // Band b joins ring b (lower vertices) and ring b + 1 (upper vertices).
    const float radius[4] = {0.06f, 0.06f, 0.03f, 0.03f};
    const float height[4] = {0.0f, 0.2f, 0.23f, 0.34f};
    for (int band = 0; band < 3; ++band) {
        for (int v = 0; v < 18; ++v) {
            // Even vertices lie on the lower ring and odd vertices on the upper ring. For example,
            // band 1, vertex 5 belongs to ring 2, so it must be at height 0.23 with radius 0.03.
            const int ring = band + v % 2;
            const float* p = bottle.bands[band].vertices[v];
            SCOPED_TRACE(testing::Message() << "band " << band << " vertex " << v);
            EXPECT_NEAR(height[ring], p[1], 1e-6f);
            // The octagon's corners lie on the ring radius (diagonals at 0.707 of it per axis).
            EXPECT_NEAR(radius[ring], std::sqrt(p[0] * p[0] + p[2] * p[2]), radius[ring] * 2e-4f);
            // The s coordinate steps 0.125 for each column of two vertices, from 0 at vertices 0
            // and 1 to 1.0 at vertices 16 and 17, so the texture wraps exactly once around the
            // bottle.
            EXPECT_FLOAT_EQ(0.125f * (v / 2), bottle.bands[band].texCoords[v][0]);
        }
        // The ninth column closes the band on the first.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(bottle.bands[band].vertices[0][c], bottle.bands[band].vertices[16][c]);
    }
    // Vertex 0 is the raised centre of the cap at 0.35. Vertices 1 to 9 circle the top of the neck
    // at height 0.34 and radius 0.03.
    EXPECT_FLOAT_EQ(0.35f, bottle.capVertices[0][1]);
    for (int v = 1; v < 10; ++v) {
        EXPECT_FLOAT_EQ(0.34f, bottle.capVertices[v][1]);
        EXPECT_NEAR(0.03f, std::hypot(bottle.capVertices[v][0], bottle.capVertices[v][2]), 1e-5f);
        // The cap's s coordinate maps x across the rim, from -0.03 to 0.03, onto 0 to 1; a rim
        // vertex at x 0 gets 0.5.
        EXPECT_NEAR((bottle.capVertices[v][0] / 0.03f + 1) / 2, bottle.capTexCoords[v][0], 1e-5f);
    }
}

TEST(Bottle, BandsFaceOutwardAndTheCapFacesUp) {
    const Bottle bottle;
    for (int band = 0; band < 3; ++band) {
        // 18 vertices per band make 8 strip quads, one for each side of the octagon.
        expectStripFacesItsNormals(bottle.bands[band].vertices, bottle.bands[band].normals, 18, "band " + std::to_string(band));
        for (int v = 0; v < 18; ++v) {
            const float* n = bottle.bands[band].normals[v];
            const float* p = bottle.bands[band].vertices[v];
            // Only the horizontal part of the normal must point outward, so a normal that leans up
            // still passes if it points away from the axis.
            EXPECT_GT(n[0] * p[0] + n[2] * p[2], 0.0f) << "band " << band << " vertex " << v << " points outward";
            if (band == 0)
                EXPECT_EQ(0.0f, n[1]) << "the body's normals are horizontal";
            else
                EXPECT_GT(n[1], 0.0f) << "the shoulder's and neck's normals lean upward";
        }
    }
    // Vertices 0 to 9 make a fan of 8 triangles around the centre, with t + 2 reaching vertex 9 in
    // the last one. Each triangle must be counter-clockwise seen from above.
    for (int t = 0; t < 8; ++t) {
        const P triangle[3] = {at(bottle.capVertices[0]), at(bottle.capVertices[t + 1]), at(bottle.capVertices[t + 2])};
        EXPECT_GT(faceNormal(triangle, 3).y, 0.0f) << "cap triangle " << t;
    }
}

TEST(Bottle, ATranslatedCopyMovesOnlyThePositions) {
    const Bottle bottle;
    // translatedCopy returns a new Bottle, which the unique_ptr owns and deletes.
    std::unique_ptr<Bottle> copy(bottle.translatedCopy(0.24f, 0.1f, 0.78f));
    for (int band = 0; band < 3; ++band) {
        for (int v = 0; v < 18; ++v) {
            EXPECT_FLOAT_EQ(bottle.bands[band].vertices[v][0] + 0.24f, copy->bands[band].vertices[v][0]);
            EXPECT_FLOAT_EQ(bottle.bands[band].vertices[v][1] + 0.1f, copy->bands[band].vertices[v][1]);
            EXPECT_FLOAT_EQ(bottle.bands[band].vertices[v][2] + 0.78f, copy->bands[band].vertices[v][2]);
            // Normals are compared exactly, because a translation must leave them unchanged.
            for (int c = 0; c < 3; ++c) EXPECT_EQ(bottle.bands[band].normals[v][c], copy->bands[band].normals[v][c]);
        }
    }
    for (int v = 0; v < 10; ++v) {
        // For the cap, only the height and the s coordinate are compared.
        EXPECT_FLOAT_EQ(bottle.capVertices[v][1] + 0.1f, copy->capVertices[v][1]);
        EXPECT_EQ(bottle.capTexCoords[v][0], copy->capTexCoords[v][0]);
    }
}

}  // namespace
