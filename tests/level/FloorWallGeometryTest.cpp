// What floor tiles and walls derive from their corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FloorTile.h"
#include "Wall.h"

namespace {

// Corner k given as x, y, z; stored coordinate-major as the loader stores them.
struct Corners {
    // c[k] holds corner k as x, y, z; to() transposes it into pts[axis][k], which is the layout
    // the constructors take.
    float c[4][3];
    void to(float pts[3][4]) const {
        for (int k = 0; k < 4; ++k)
            for (int axis = 0; axis < 3; ++axis) pts[axis][k] = c[k][axis];
    }
};

// This compares four per-corner values with float tolerance and names the row and corner on
// failure.
void expectRow(const float actual[4], const float expected[4], const char* what) {
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(actual[k], expected[k]) << what << " corner " << k;
}

// The tile spans 3 along its first edge (z) and 2 along x, which sets the texture coordinates; the
// light-map coordinates sit inset at 0.01 to 0.99; the centre is (1, 0, 1.5), and the radius
// reaches a corner: sqrt(1² + 1.5²) = sqrt(3.25).
TEST(FloorTileGeometry, DerivesSpansCoordinatesSphereAndPlane) {
    float pts[3][4];
    Corners{{{0, 0, 0}, {0, 0, 3}, {2, 0, 3}, {2, 0, 0}}}.to(pts);
    CFloorTile tile(pts, 4, 7, 9);
    EXPECT_EQ(tile.kind, KIND_FLOOR);
    EXPECT_EQ(tile.texture, 4);
    EXPECT_EQ(tile.stage, -1);  // the level number is not kept
    EXPECT_EQ(tile.lightmapTexture, 9);
    EXPECT_FLOAT_EQ(tile.spanS, 3.0f);
    EXPECT_FLOAT_EQ(tile.spanT, 2.0f);
    const float s[4] = {0, 3, 3, 0}, t[4] = {0, 0, 2, 2};
    expectRow(tile.texCoordS, s, "s");
    expectRow(tile.texCoordT, t, "t");
    const float ls[4] = {0.01f, 0.99f, 0.99f, 0.01f}, lt[4] = {0.01f, 0.01f, 0.99f, 0.99f};
    expectRow(tile.lightmapS, ls, "light-map s");
    expectRow(tile.lightmapT, lt, "light-map t");
    EXPECT_FLOAT_EQ(tile.center.x, 1.0f);
    EXPECT_FLOAT_EQ(tile.center.y, 0.0f);
    EXPECT_FLOAT_EQ(tile.center.z, 1.5f);
    EXPECT_FLOAT_EQ(tile.radius, std::sqrt(3.25f));
    EXPECT_FLOAT_EQ(tile.normal[0], 0.0f);
    EXPECT_FLOAT_EQ(tile.normal[1], 1.0f);
    EXPECT_FLOAT_EQ(tile.normal[2], 0.0f);
    EXPECT_FLOAT_EQ(tile.dist, 0.0f);
}

TEST(FloorTileGeometry, RaisedTileHasItsPlaneAtItsHeight) {
    float pts[3][4];
    Corners{{{0, 2, 0}, {0, 2, 1}, {1, 2, 1}, {1, 2, 0}}}.to(pts);
    CFloorTile tile(pts, -1, 1, -1);
    EXPECT_FLOAT_EQ(tile.normal[1], 1.0f);
    // For normal (0, 1, 0), the plane at y = 2 satisfies normal · p + dist = 0 only with dist =
    // -2.
    EXPECT_FLOAT_EQ(tile.dist, -2.0f);
}

// Axis-aligned walls get a collision quad lengthened by 0.25 past each end along their run, e.g. x
// from 0..4 becomes -0.25..4.25; reversing the corners flips the normal and the sign of dist; the
// oblique wall passes through the origin, so dist is 0, and its collision rows are plain copies.
TEST(WallGeometry, DerivesPlaneAndCollisionQuadWhicheverWayTheCornersRun) {
    struct Case {
        const char* name;
        Corners corners;
        float normal[3], dist;
        int extendedAxis;  // row of collisionPts that is lengthened, -1 for none
        float extended[4];
    } cases[] = {
        {"along x, facing +z", {{{0, 0, 5}, {4, 0, 5}, {4, 2, 5}, {0, 2, 5}}}, {0, 0, 1}, -5, 0, {-0.25f, 4.25f, 4.25f, -0.25f}},
        {"along x, facing -z", {{{4, 0, 5}, {0, 0, 5}, {0, 2, 5}, {4, 2, 5}}}, {0, 0, -1}, 5, 0, {4.25f, -0.25f, -0.25f, 4.25f}},
        {"along z, facing -x", {{{3, 0, 1}, {3, 0, 4}, {3, 2, 4}, {3, 2, 1}}}, {-1, 0, 0}, 3, 2, {0.75f, 4.25f, 4.25f, 0.75f}},
        {"along z, facing +x", {{{3, 0, 4}, {3, 0, 1}, {3, 2, 1}, {3, 2, 4}}}, {1, 0, 0}, -3, 2, {4.25f, 0.75f, 0.75f, 4.25f}},
        {"oblique", {{{0, 0, 0}, {3, 0, 4}, {3, 2, 4}, {0, 2, 0}}}, {-0.8f, 0, 0.6f}, 0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float pts[3][4];
        c.corners.to(pts);
        CWall wall(pts, 2, 3, -1);
        EXPECT_EQ(wall.kind, KIND_WALL);
        EXPECT_EQ(wall.stage, 3);
        // A tolerance of 1e-6 is used because the normal components come out of a normalisation,
        // e.g. -0.8 and 0.6 for the oblique edge (3, 0, 4).
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(wall.normal[axis], c.normal[axis], 1e-6f);
        EXPECT_NEAR(wall.dist, c.dist, 1e-6f);
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == c.extendedAxis)
                expectRow(wall.collisionPts[axis], c.extended, "extended row");
            else
                expectRow(wall.collisionPts[axis], pts[axis], "copied row");
        }
    }
}

TEST(WallGeometry, SpansAreLengthAndHeight) {
    float pts[3][4];
    Corners{{{0, 0, 0}, {3, 0, 4}, {3, 2.5f, 4}, {0, 2.5f, 0}}}.to(pts);
    CWall wall(pts, 2, 1, -1);
    // The length along the ground is sqrt(3² + 4²) = 5 and the height is 2.5; the radius runs from
    // the centre (1.5, 1.25, 2) to a corner.
    EXPECT_FLOAT_EQ(wall.spanS, 5.0f);
    EXPECT_FLOAT_EQ(wall.spanT, 2.5f);
    const float s[4] = {0, 5, 5, 0}, t[4] = {0, 0, 2.5f, 2.5f};
    expectRow(wall.texCoordS, s, "s");
    expectRow(wall.texCoordT, t, "t");
    EXPECT_FLOAT_EQ(wall.center.y, 1.25f);
    EXPECT_FLOAT_EQ(wall.radius, std::sqrt(1.5f * 1.5f + 1.25f * 1.25f + 2.0f * 2.0f));
}

}  // namespace

namespace {

TEST(FloorTilePrint, WritesAHeaderAndOneLinePerCorner) {
    float pts[3][4];
    Corners{{{0, 0, 5}, {4, 0, 5}, {4, 2.5f, 5}, {0, 2.5f, 5}}}.to(pts);
    CWall wall(pts, 3, 1, -1);
    testing::internal::CaptureStdout();
    wall.print();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string corners =
        "\t(0.000000, 0.000000, 5.000000)\n\t(4.000000, 0.000000, 5.000000)\n"
        "\t(4.000000, 2.500000, 5.000000)\n\t(0.000000, 2.500000, 5.000000)\n";
    ASSERT_GT(out.size(), corners.size());
    EXPECT_EQ(out.substr(out.size() - corners.size()), corners);
    // Four corner lines plus five newlines in total means the header is exactly one line.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5);
}

}  // namespace
