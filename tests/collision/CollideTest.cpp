// Collision of the eye with every kind of level object: which eyes hit, and the correction.
#include <gtest/gtest.h>

#include <memory>

#include "Door.h"
#include "DoriZor.h"
#include "FloorTile.h"
#include "Fridge.h"
#include "StaticObj.h"
#include "Wall.h"

namespace {

// One eye position for a collide call, its expected result, and on a hit the expected pushBack;
// miss cases leave correction zeroed with {} because it is never read for them.
struct EyeCase {
    const char* name;
    float eye[3];
    bool hit;
    float correction[3];  // expected pushBack on a hit
};

// On a miss pushBack must keep whatever it held before.
void expectCollision(CObject& object, float keepDistance, const EyeCase& c) {
    // Every failure reported inside this helper is labelled with the case name, so the table loops
    // below can share it.
    SCOPED_TRACE(c.name);
    // Filling pushBack with a marker before the call is what lets the miss branch prove collide
    // left pushBack alone; 123 lies far from any correction in these tables.
    const float marker = 123.0f;
    object.pushBack[0] = object.pushBack[1] = object.pushBack[2] = marker;
    // A local copy keeps the case's own coordinates unchanged whatever collide does with the array
    // it is given.
    float eye[3] = {c.eye[0], c.eye[1], c.eye[2]};
    EXPECT_EQ(c.hit, object.collide(eye, keepDistance));
    for (int axis = 0; axis < 3; ++axis) {
        // On a hit every axis must match correction within 1e-5; on a miss every axis must still
        // hold the marker.
        if (c.hit)
            EXPECT_NEAR(c.correction[axis], object.pushBack[axis], 1e-5f) << "axis " << axis;
        else
            EXPECT_EQ(marker, object.pushBack[axis]) << "axis " << axis;
    }
}

// The corrections depend on halfWidth alone, not on the 0.3 keep distance. For {0.8, 0.5, 0.1} the
// depth to the x side is 0.95 - 0.8 = 0.15 and to the z side 0.95 - 0.1 = 0.85, so the eye goes
// 0.15 along +x. For {0.3, 0.5, 0.3} both depths are 0.65, and a tie goes along z. Heights 0 and
// 1.0 above the centre both miss, so the hit band lies strictly between them.
TEST(CrateCollision, PushesTheEyeOutAlongTheShallowerAxis) {
    CDoriZor crate(0.0f, 0.0f, 0.0f, -1, 1);  // centre (0.5, 0.6, 0.5), half width 0.95
    // Reading the half width from the object keeps the edge cases on the footprint whatever
    // halfWidth is.
    const float w = crate.halfWidth;
    // Eyes given relative to the crate's centre.
    const EyeCase cases[] = {
        {"on the footprint's x edge: hit, nothing to correct", {w, 0.5f, 0.0f}, true, {0, 0, 0}},
        {"on the footprint's -z edge", {0.0f, 0.5f, -w}, true, {0, 0, 0}},
        {"equally deep along x and z goes out along z", {0.3f, 0.5f, 0.3f}, true, {0, 0, 0.65f}},
        {"equally deep, negative side", {-0.3f, 0.5f, -0.3f}, true, {0, 0, -0.65f}},
        {"nearer the x side goes out along x", {0.8f, 0.5f, 0.1f}, true, {0.15f, 0, 0}},
        {"nearer the -x side", {-0.8f, 0.5f, -0.1f}, true, {-0.15f, 0, 0}},
        {"nearer the z side goes out along z", {-0.1f, 0.5f, 0.7f}, true, {0, 0, 0.25f}},
        {"exactly over the centre goes out along +z", {0.0f, 0.5f, 0.0f}, true, {0, 0, 0.95f}},
        {"just outside the footprint", {w + 0.01f, 0.5f, 0.0f}, false, {}},
        {"level with the crate's centre: not above it", {0.0f, 0.0f, 0.3f}, false, {}},
        {"a whole unit above the centre", {0.0f, 1.0f, 0.3f}, false, {}},
    };
    // c is taken by value so shifting its eye into world coordinates leaves the table untouched.
    for (EyeCase c : cases) {
        for (int axis = 0; axis < 3; ++axis) c.eye[axis] += crate.pos[axis];
        expectCollision(crate, 0.3f, c);
    }
}

// Reach is half size 0.7 plus keep 0.3, giving 1.0 from the centre. Eye x 2.9 is 0.1 inside 3.0,
// so the eye goes 0.1 along +x. Eye z 1.2 is 0.2 inside 1.0, so it goes 0.2 along -z. Exactly at
// the reach still counts as a hit with no correction, while 0.5 above or below the centre height
// 0.6 misses.
TEST(FridgeCollision, KeepsTheEyeItsDistanceFromTheFootprint) {
    CFridge fridge(2.0f, 0.6f, 2.0f, -1, 0.0f, 1);  // half size 0.7, reach 1.0 with keep 0.3
    const EyeCase cases[] = {
        {"within reach along x", {2.9f, 1.0f, 2.0f}, true, {0.1f, 0, 0}},
        {"within reach along -z", {2.1f, 1.0f, 1.2f}, true, {0, 0, -0.2f}},
        {"equally deep goes out along z", {2.5f, 1.0f, 2.5f}, true, {0, 0, 0.5f}},
        {"exactly at the reach", {2.0f + 1.0f, 1.0f, 2.0f}, true, {0, 0, 0}},
        {"beyond the reach", {3.01f, 1.0f, 2.0f}, false, {}},
        {"half a unit above the centre", {2.5f, 1.1f, 2.0f}, false, {}},
        {"half a unit below the centre", {2.5f, 0.1f, 2.0f}, false, {}},
    };
    for (const EyeCase& c : cases) expectCollision(fridge, 0.3f, c);
}

// Neither the placement point nor a point inside a crate gives a hit, and pushBack keeps the
// marker.
TEST(StaticObjCollision, NeverBlocks) {
    CStaticObj decoration(0.0f, 0.0f, 0.0f, -1, 1);
    const EyeCase cases[] = {
        {"at its placement", {0.0f, 0.0f, 0.0f}, false, {}},
        {"at a crate's centre", {0.5f, 1.1f, 0.5f}, false, {}},
    };
    for (const EyeCase& c : cases) expectCollision(decoration, 0.3f, c);
}

// Only the height changes in the correction. Eye 1.25 is 0.15 above the keep height 1.1 and comes
// down 0.15, while 0.2 away on either side misses, so the band is narrower than 0.2. The point (2,
// 1, 3) on the corner edge still hits, so the x and z bounds are inclusive.
TEST(FloorTileCollision, HoldsTheEyeWithinTheBandAtTheKeepHeight) {
    // Rows hold the x, y and z coordinates of the four corners: x 0..2, y 0, z 0..3.
    const float corners[3][4] = {{0, 0, 2, 2}, {0, 0, 0, 0}, {0, 3, 3, 0}};
    CFloorTile tile(corners, -1, 1, -1);
    const float keep = 1.1f;
    const EyeCase cases[] = {
        {"at the keep height: hit, nothing to correct", {1.0f, keep, 1.0f}, true, {0, 0, 0}},
        {"a little high comes down", {1.0f, 1.25f, 1.0f}, true, {0, -0.15f, 0}},
        {"a little low goes up", {1.0f, 0.95f, 1.0f}, true, {0, 0.15f, 0}},
        {"0.2 above the keep height is left alone", {1.0f, keep + 0.2f, 1.0f}, false, {}},
        {"0.2 below the keep height is left alone", {1.0f, keep - 0.2f, 1.0f}, false, {}},
        {"on the tile's edge", {2.0f, 1.0f, 3.0f}, true, {0, 0.1f, 0}},
        {"beside the tile in x", {2.1f, keep, 1.0f}, false, {}},
        {"beside the tile in z", {1.0f, keep, -0.1f}, false, {}},
        {"below the tile", {1.0f, -0.5f, 1.0f}, false, {}},
    };
    for (const EyeCase& c : cases) expectCollision(tile, keep, c);
}

TEST(FloorTileCollision, HoldsTheEyeAboveARaisedTile) {
    // At height 1 the keep height is 2.1, so eye 2.0 goes up 0.1, and eye 1.1 is a whole unit low
    // and is left alone.
    const float corners[3][4] = {{0, 0, 2, 2}, {1, 1, 1, 1}, {0, 2, 2, 0}};
    CFloorTile step(corners, -1, 1, -1);
    const EyeCase cases[] = {
        {"slightly low over the raised tile", {1.0f, 2.0f, 1.0f}, true, {0, 0.1f, 0}},
        {"at ground-floor eye height: under the tile's band", {1.0f, 1.1f, 1.0f}, false, {}},
    };
    for (const EyeCase& c : cases) expectCollision(step, 1.1f, c);
}

// Eye z 5.3 is 0.3 in front, so it goes 0.45 - 0.3 = 0.15 along +z. Eye z 4.6 is 0.4 behind and
// goes 0.45 + 0.4 = 0.85, while 0.6 behind misses. Eye z 5.6 is beyond the keep distance. Along x
// the quad is lengthened by 0.25 at each end; above the top edge 0.6 still hits and 0.7 misses.
TEST(WallCollision, HoldsTheEyeTheKeepDistanceInFrontOfAWallOfConstantZ) {
    // Faces +z, 4 long and 2 high; the collision quad reaches from x -0.25 to 4.25.
    const float corners[3][4] = {{0, 4, 4, 0}, {0, 0, 2, 2}, {5, 5, 5, 5}};
    CWall wall(corners, -1, 1, -1);
    const float keep = 0.45f;
    const EyeCase cases[] = {
        {"too close in front", {2.0f, 1.1f, 5.3f}, true, {0, 0, 0.15f}},
        {"on the plane", {2.0f, 1.1f, 5.0f}, true, {0, 0, 0.45f}},
        {"a little behind the plane is put back in front", {2.0f, 1.1f, 4.6f}, true, {0, 0, 0.85f}},
        {"more than 0.5 behind the plane is let through", {2.0f, 1.1f, 4.4f}, false, {}},
        {"far enough in front", {2.0f, 1.1f, 5.6f}, false, {}},
        {"past the wall's end, within the lengthened quad", {4.2f, 1.1f, 5.3f}, true, {0, 0, 0.15f}},
        {"past the lengthened quad", {4.3f, 1.1f, 5.3f}, false, {}},
        {"before the lengthened quad's other end", {-0.3f, 1.1f, 5.3f}, false, {}},
        {"less than 0.7 over the top edge", {2.0f, 2.6f, 5.3f}, true, {0, 0, 0.15f}},
        {"0.7 over the top edge", {2.0f, 2.0f + 0.7f, 5.3f}, false, {}},
        {"below the wall", {2.0f, -0.1f, 5.3f}, false, {}},
    };
    for (const EyeCase& c : cases) expectCollision(wall, keep, c);
}

TEST(WallCollision, HoldsTheEyeInFrontOfAWallOfConstantX) {
    // Faces -x at x = 3, along z from 0 to 4 (collision quad -0.25 to 4.25).
    const float corners[3][4] = {{3, 3, 3, 3}, {0, 0, 2, 2}, {0, 4, 4, 0}};
    CWall wall(corners, -1, 1, -1);
    const EyeCase cases[] = {
        {"too close in front", {2.7f, 1.1f, 2.0f}, true, {-0.15f, 0, 0}},
        {"past the end along z", {2.7f, 1.1f, 4.3f}, false, {}},
        {"within the lengthened end", {2.7f, 1.1f, -0.2f}, true, {-0.15f, 0, 0}},
    };
    for (const EyeCase& c : cases) expectCollision(wall, 0.45f, c);
}

// This wall is still hit at x 0.5, 50 units beyond its end at x 50, so only its plane decides the
// result.
TEST(WallCollision, AnObliqueWallBlocksAlongItsWholePlane) {
    // From (50, 1.5) to (60, 1.6) in (x, z): neither constant x nor constant z.
    const float corners[3][4] = {{50, 60, 60, 50}, {0, 0, 2, 2}, {1.5f, 1.6f, 1.6f, 1.5f}};
    CWall wall(corners, -1, 1, -1);
    float eye[3] = {0.5f, 1.1f, 1.0f};  // 50 units beyond the wall's end, just off its plane
    EXPECT_TRUE(wall.collide(eye, 0.45f));
    // s is the eye's signed distance from the plane; the correction must be the shortfall to 0.45
    // along the wall's own normal.
    const float s = wall.normal[0] * eye[0] + wall.normal[1] * eye[1] + wall.normal[2] * eye[2] + wall.dist;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR((0.45f - s) * wall.normal[axis], wall.pushBack[axis], 1e-5f);
}

// Every field collide reads is overwritten in SetUp, so the cases do not depend on what the
// constructor derives from its arguments.
class DoorCollisionTest : public ::testing::Test {
protected:
    std::unique_ptr<CDoor> door{new CDoor(0.0f, 0.0f, 0.0f, 0.0f, 90.0f, -1, 1)};

    // The zone spans x 8..12 and z 9..11. The leaf box spans x 9..11 and z 9.8..10.2 around pos.
    // SetUp is also called again before each table row below to clear the flags.
    void SetUp() override {
        // A zone of 4 by 2 around a leaf box of 1 by 0.2 at (10, 1, 10).
        door->pos[0] = 10.0f;
        door->pos[1] = 1.0f;
        door->pos[2] = 10.0f;
        door->zoneX = 8.0f;
        door->zoneZ = 9.0f;
        door->zoneWidth = 4.0f;
        door->zoneDepth = 2.0f;
        door->halfX = 1.0f;
        door->halfZ = 0.2f;
        door->opening = door->closing = false;
        door->leafAngle = 0.0f;
        door->openAngle = 90.0f;
        door->satisfied = false;
    }
};

TEST_F(DoorCollisionTest, BlocksWithItsLeafBoxInsideTheZone) {
    const EyeCase cases[] = {
        {"against the leaf from +z", {10.1f, 1.1f, 10.15f}, true, {0, 0, 0.05f}},
        {"against the leaf's end from +x", {10.95f, 1.1f, 10.0f}, true, {0.05f, 0, 0}},
        {"in the zone, off the leaf", {10.5f, 1.1f, 10.5f}, false, {}},
        {"out of the zone", {12.5f, 1.1f, 10.0f}, false, {}},
        {"on the zone's edge (strict)", {8.0f, 1.1f, 10.0f}, false, {}},
        {"above the zone's height band", {10.0f, 1.35f, 10.0f}, false, {}},
    };
    for (const EyeCase& c : cases) expectCollision(*door, 0.3f, c);
}

// The level-solved flag and leaf angle to set before the call, and the opening and closing flags
// expected afterwards.
struct DoorZoneCase {
    const char* name;
    float eye[3];
    bool solved;
    float leafAngle;
    bool opening, closing;
};

// Inside the zone, even against the leaf, only a solved level starts opening. Outside the zone,
// only a leaf at openAngle 90 starts closing; 45 or 0 sets neither flag.
TEST_F(DoorCollisionTest, ZoneStartsOpeningASolvedDoorAndClosingAnOpenOne) {
    const DoorZoneCase cases[] = {
        {"in the zone, level solved", {10.5f, 1.1f, 10.5f}, true, 0.0f, true, false},
        {"in the zone, level not solved", {10.5f, 1.1f, 10.5f}, false, 0.0f, false, false},
        {"against the leaf, level solved", {10.2f, 1.1f, 10.15f}, true, 0.0f, true, false},
        {"out of the zone, fully open", {20.0f, 1.1f, 10.0f}, true, 90.0f, false, true},
        {"out of the zone, half open", {20.0f, 1.1f, 10.0f}, true, 45.0f, false, false},
        {"out of the zone, shut", {20.0f, 1.1f, 10.0f}, false, 0.0f, false, false},
    };
    for (const DoorZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture door is shared by all rows, so its flags and fields are reset before each
        // one.
        SetUp();
        door->satisfied = c.solved;
        door->leafAngle = c.leafAngle;
        float eye[3] = {c.eye[0], c.eye[1], c.eye[2]};
        // Only the door's flags are checked; the hit result is not.
        door->collide(eye, 0.3f);
        EXPECT_EQ(c.opening, door->opening);
        EXPECT_EQ(c.closing, door->closing);
    }
}

}  // namespace
