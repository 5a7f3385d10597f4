// Visibility culling: frustum planes from the real GL matrices, the sphere test against them,
// and the wall occluders (hiding behind a wall, the seam between two walls, pruning).
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <memory>
#include <vector>

#include "GLTestContext.h"
#include "Player.h"
#include "Wall.h"

namespace {

const double PI = 3.14159265358979323846;

// The fixture owns the walls for the whole test, because each occluder keeps a pointer to its
// wall's center.
class CullingTest : public GLContextTest {
protected:
    std::unique_ptr<CPlayer> player;
    std::vector<std::unique_ptr<CWall>> walls;

    // The game's projection (60 degrees, 4:3, 0.01 to 30) and a camera at eye looking at centre.
    void placeCamera(float ex, float ey, float ez, float cx, float cy, float cz) {
        // A new player for each camera, so the occluder list starts empty each time.
        player.reset(new CPlayer(ex, ey, ez, cx, cy, cz, 0.0f, 1.0f, 0.0f));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(60.0, 1024.0 / 768.0, 0.01, 30.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(ex, ey, ez, cx, cy, cz, 0.0, 1.0, 0.0);
        // This must run after gluLookAt, because the planes are taken from the GL matrices that
        // are current at this point.
        player->extractFrustum();
    }
    // A wall standing in the plane z = z from x0 to x1, y0 to y1, facing +z (towards an eye at
    // greater z) or, with facingPlusZ false, facing -z.
    CWall* wallAcrossZ(float x0, float x1, float y0, float y1, float z, bool facingPlusZ = true) {
        // Rows hold x, y and z of the four corners. The default order (x0,y0), (x1,y0), (x1,y1),
        // (x0,y1) runs counter-clockwise when seen from +z, and swapping the x values reverses the
        // winding.
        float corners[3][4] = {{x0, x1, x1, x0}, {y0, y0, y1, y1}, {z, z, z, z}};
        if (!facingPlusZ) {
            corners[0][0] = corners[0][3] = x1;
            corners[0][1] = corners[0][2] = x0;
        }
        walls.emplace_back(new CWall(corners, -1, 1, -1));
        return walls.back().get();
    }
    // Hands the player the wall's points, normal, radius and the address of its center, and that
    // address is later used to identify the occluder.
    void addOccluder(CWall* wall) { player->addOccluder(wall->pts, wall->normal, wall->radius, &wall->center); }
};

struct PlaneCase {
    const char* name;
    float eye[3], centre[3];
    // Each plane is (a, b, c, d), and a point is inside when ax + by + cz + d is positive.
    float planes[6][4];  // right, left, top, bottom, near, far
};

TEST_F(CullingTest, FrustumPlanesComeFromTheProjectionAndTheCamera) {
    const float t = (float)std::tan(30.0 * PI / 180.0);                  // vertical half-angle 30
    // tan 30 is about 0.577, and times 4:3 gives 0.770, so h is about 37.6 degrees, cos h about
    // 0.792 and sin h about 0.610.
    const float h = (float)std::atan(1024.0 / 768.0 * t);                // horizontal half-angle
    const float ch = std::cos(h), sh = std::sin(h), cv = std::cos(PI / 6), sv = std::sin(PI / 6);
    const PlaneCase cases[] = {
        {"from the origin along -z",
         {0, 0, 0},
         {0, 0, -1},
         {{-ch, 0, -sh, 0}, {ch, 0, -sh, 0}, {0, -cv, -sv, 0}, {0, cv, -sv, 0}, {0, 0, -1, -0.01f}, {0, 0, 1, 30}}},
        {"from (1, 2, 3) along +x",
         {1, 2, 3},
         {11, 2, 3},
         {{sh, 0, -ch, -sh * 1 + ch * 3},
          {sh, 0, ch, -sh * 1 - ch * 3},
          {sv, -cv, 0, -sv * 1 + cv * 2},
          {sv, cv, 0, -sv * 1 - cv * 2},
          {1, 0, 0, -1.01f},
          {-1, 0, 0, 31}}},
    };
    const char* names[6] = {"right", "left", "top", "bottom", "near", "far"};
    for (const PlaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        placeCamera(c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1], c.centre[2]);
        for (int p = 0; p < 6; ++p) {
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(c.planes[p][i], player->frustum[p][i], 2e-3f) << names[p] << " component " << i;
        }
    }
}

struct SphereCase {
    const char* name;
    float centre[3];
    float radius;
    bool visible;
};

// For example, "far to the right but large" has a signed distance to the right plane of -0.792 *
// 20 + 0.610 * 5, about -12.8, which is still within its radius of 20.
TEST_F(CullingTest, SpheresInsideOrOverlappingTheFrustumAreVisible) {
    placeCamera(0, 0, 0, 0, 0, -1);
    const SphereCase cases[] = {
        {"straight ahead", {0, 0, -5}, 0.5f, true},
        {"behind the eye", {0, 0, 5}, 0.5f, false},
        {"behind the eye but reaching past the near plane", {0, 0, 0.3f}, 0.5f, true},
        {"far to the right", {20, 0, -5}, 0.5f, false},
        {"far to the right but large", {20, 0, -5}, 20.0f, true},
        {"beyond the far plane", {0, 0, -31}, 0.5f, false},
        {"across the far plane", {0, 0, -30.2f}, 0.5f, true},
        {"above the view", {0, 10, -5}, 0.5f, false},
    };
    for (const SphereCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.visible, player->isVisible(c.centre[0], c.centre[1], c.centre[2], c.radius));
    }
}

// Taken together, these cases require a sphere's distance to each plane to be strictly greater
// than minus its radius: at 2.5 the distance is -0.5, equal to -r, so the sphere is culled, and a
// point on the plane (0 > 0) is culled too.
TEST_F(CullingTest, ASphereTouchingAPlaneFromOutsideIsNotVisible) {
    placeCamera(0, 0, 0, 0, 0, -1);
    // Planes with exact values: only x <= 2 is inside the right plane, the others admit all.
    const float everything[4] = {0, 0, 0, 1};
    for (int p = 0; p < 6; ++p)
        for (int i = 0; i < 4; ++i) player->frustum[p][i] = everything[i];
    const float right[4] = {-1, 0, 0, 2};
    for (int i = 0; i < 4; ++i) player->frustum[0][i] = right[i];
    const SphereCase cases[] = {
        {"surface exactly on the plane, outside", {2.5f, 0, 0}, 0.5f, false},
        {"a little over the plane", {2.25f, 0, 0}, 0.5f, true},
        {"centre on the plane", {2.0f, 0, 0}, 0.5f, true},
        {"a point on the plane", {2.0f, 0, 0}, 0.0f, false},
    };
    for (const SphereCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.visible, player->isVisible(c.centre[0], c.centre[1], c.centre[2], c.radius));
    }
}

// A sphere is hidden only if all of it lies inside the shadow: centred at y 1.3 its top reaches
// 1.8, under the edge at 2, while at y 1.9 it reaches 2.4. The sphere at z -5.2 reaches past the
// wall plane to -4.7.
TEST_F(CullingTest, AWallHidesWhatIsWhollyBehindIt) {
    placeCamera(0, 0, 0, 0, 0, -1);
    addOccluder(wallAcrossZ(-2, 2, -1, 1, -5));  // its shadow at z = -10 reaches y and x +-2, +-4
    ASSERT_EQ(1u, player->occluders.size());
    const SphereCase cases[] = {
        {"behind the wall", {0, 0, -10}, 0.5f, false},
        {"a point behind the wall", {0, 0, -10}, 0.0f, false},
        {"in front of the wall", {0, 0, -4}, 0.5f, true},
        {"a point in front of the wall", {0, 0, -4}, 0.0f, true},
        {"straddling the wall plane", {0, 0, -5.2f}, 0.5f, true},
        {"behind, near the top edge's shadow but inside it", {0, 1.3f, -10}, 0.5f, false},
        {"behind, poking out over the top edge", {0, 1.9f, -10}, 0.5f, true},
        {"behind, poking out past a side edge", {3.9f, 0, -10}, 0.5f, true},
        {"behind but beside the wall", {6, 0, -10}, 0.5f, true},
    };
    for (const SphereCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.visible, player->isVisible(c.centre[0], c.centre[1], c.centre[2], c.radius));
    }
}

// The sphere spans x -0.3 to 0.7 at z -10. The shadow of the left wall alone ends at x 0, and the
// pair of walls together cover x -4 to 4.
TEST_F(CullingTest, TwoWallsSideBySideHideASphereOnTheirSeam) {
    const SphereCase onSeam = {"on the seam behind both walls", {0.2f, 0, -10}, 0.5f, false};
    placeCamera(0, 0, 0, 0, 0, -1);
    addOccluder(wallAcrossZ(-2, 0, -1, 1, -5));
    EXPECT_TRUE(player->isVisible(onSeam.centre[0], onSeam.centre[1], onSeam.centre[2], onSeam.radius))
        << "one wall alone covers only part of the sphere";
    addOccluder(wallAcrossZ(0, 2, -1, 1, -5));
    ASSERT_EQ(2u, player->occluders.size());
    const SphereCase cases[] = {
        onSeam,
        {"centred on the seam", {0, 0, -10}, 0.5f, false},
        {"on the seam, shifted to the other side", {-0.2f, 0, -10}, 0.5f, false},
        {"on the seam but poking out over the top", {0, 1.9f, -10}, 0.5f, true},
        {"on the seam in front of the walls", {0, 0, -4}, 0.5f, true},
        {"a point in front of the walls", {0, 0, -4}, 0.0f, true},
    };
    for (const SphereCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.visible, player->isVisible(c.centre[0], c.centre[1], c.centre[2], c.radius));
    }
}

struct AddCase {
    const char* name;
    float x0, x1, z;
    bool facingEye;
    bool added;
};

// The wall "behind the eye" faces -z and so does face the eye at the origin, but it lies outside
// the frustum, so it is still rejected.
TEST_F(CullingTest, OnlyFrontFacingVisibleWallsBecomeOccluders) {
    const AddCase cases[] = {
        {"facing the eye, in view", -2, 2, -5, true, true},
        {"seen from behind", -2, 2, -5, false, false},
        {"behind the eye", -2, 2, 5, false, false},
        {"beyond the far plane", -2, 2, -40, true, false},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new camera for each case resets the occluder list, so the counts do not add up across
        // cases.
        placeCamera(0, 0, 0, 0, 0, -1);
        addOccluder(wallAcrossZ(c.x0, c.x1, -1, 1, c.z, c.facingEye));
        EXPECT_EQ(c.added ? 1u : 0u, player->occluders.size());
    }
}

// Projected onto z -5, the second wall spans x ±0.42 and y ±0.21, which lies inside the first
// wall's ±2 and ±1, so the second wall adds nothing.
TEST_F(CullingTest, AWallHiddenByAnEarlierWallAddsNothing) {
    placeCamera(0, 0, 0, 0, 0, -1);
    addOccluder(wallAcrossZ(-2, 2, -1, 1, -5));
    addOccluder(wallAcrossZ(-1, 1, -0.5f, 0.5f, -12));
    EXPECT_EQ(1u, player->occluders.size());
}

TEST_F(CullingTest, AQuadThatIsNoParallelogramAddsNoOccluder) {
    placeCamera(0, 0, 0, 0, 0, -1);
    // The bottom edge runs from -2 to 2 and the top edge from -1 to 1, so the sides are not
    // parallel and the quad is rejected.
    const float trapezoid[3][4] = {{-2, 2, 1, -1}, {-1, -1, 1, 1}, {-5, -5, -5, -5}};
    walls.emplace_back(new CWall(trapezoid, -1, 1, -1));
    addOccluder(walls.back().get());
    EXPECT_TRUE(player->occluders.empty());
    EXPECT_TRUE(player->isVisible(0, 0, -10, 0.5f));
}

// Because extractFrustum clears the occluders, it has to come before each round of addOccluder
// calls.
TEST_F(CullingTest, ExtractingTheFrustumEmptiesTheOccluders) {
    placeCamera(0, 0, 0, 0, 0, -1);
    addOccluder(wallAcrossZ(-2, 2, -1, 1, -5));
    ASSERT_EQ(1u, player->occluders.size());
    player->extractFrustum();
    EXPECT_TRUE(player->occluders.empty());
    EXPECT_TRUE(player->isVisible(0, 0, -10, 0.5f));
}

// In "two hidden walls", [0,3,1,2] first loses 0, and 2 moves into its slot; 2 is tested and kept.
// Next 3 is hidden, and 1 moves into its slot and is kept, which leaves [2,1]. Projected onto z
// -4, wall 0 spans x ±0.13 and wall 3 spans x -0.43 to -0.14, and both lie inside wall 2.
TEST_F(CullingTest, PruningDropsHiddenWallsAndMovesTheLastIntoTheGap) {
    struct PruneCase {
        const char* name;
        std::vector<int> added;     // walls by number, in the order they are added
        std::vector<int> survivors; // after pruning, in list order
    };
    // 0: small, far behind 2; 1: to the right, in view; 2: large, near, in front of 0 and 3;
    // 3: small, far behind 2, elsewhere than 0.
    const PruneCase cases[] = {
        {"a hidden wall first: the last takes its place", {0, 1, 2}, {2, 1}},
        {"two hidden walls: the moved one is tested in turn", {0, 3, 1, 2}, {2, 1}},
        {"nothing hidden keeps the order", {1, 2}, {1, 2}},
    };
    for (const PruneCase& c : cases) {
        SCOPED_TRACE(c.name);
        placeCamera(0, 0, 0, 0, 0, -1);
        walls.clear();
        CWall* wall[4] = {wallAcrossZ(-0.5f, 0.5f, -0.5f, 0.5f, -15), wallAcrossZ(8, 10, -1, 1, -15),
                          wallAcrossZ(-1.5f, 1.5f, -1, 1, -4), wallAcrossZ(-1.5f, -0.5f, 0, 1, -14)};
        for (int number : c.added) addOccluder(wall[number]);
        ASSERT_EQ(c.added.size(), player->occluders.size()) << "each wall is visible when it is added";
        player->pruneOccluders();
        std::vector<int> left;
        for (const Occluder* record : player->occluders) {
            for (int number = 0; number < 4; ++number)
                if (record->centre == &wall[number]->center) left.push_back(number);
        }
        EXPECT_EQ(c.survivors, left);
    }
}

}  // namespace
