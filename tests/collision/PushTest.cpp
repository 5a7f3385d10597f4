// The push test: which pushes a crate accepts, and what an accepted push sets up.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Door.h"
#include "DoriZor.h"
#include "FloorTile.h"
#include "Fridge.h"
#include "Player.h"
#include "StaticObj.h"
#include "Wall.h"

namespace {

// A small world: the crate at placement (0, 0, 0), centre (0.5, 0.6, 0.5), and a player
// walking forward against its -z face, looking along +z (a push along +z to (0.5, 0.6, 1.5)).
class PushWorld {
public:
    // Owns every object added; the crate goes in first at index 0. The crate's target counts
    // indices in this order, which the fridge tests below rely on.
    std::vector<CObject*> objects;
    CDoriZor* crate;
    // Eye z -0.45 is exactly halfWidth 0.95 from the crate's centre z 0.5, on the footprint's
    // edge. The look-at point lies ten units further along +z.
    CPlayer player{0.5f, 1.1f, -0.45f, 0.5f, 1.1f, 9.55f, 0.0f, 1.0f, 0.0f};

    PushWorld() {
        crate = add(new CDoriZor(0.0f, 0.0f, 0.0f, -1, 1));
        // Every accepted push below needs this set; one case clears it to see a refusal.
        player.walkedForward = true;
    }
    // Deletes the crate too, since it was added through add.
    ~PushWorld() {
        for (CObject* o : objects) delete o;
    }
    // Returns the pointer as its own type, so an arrange step can change fields of what it just
    // added.
    template <class T>
    T* add(T* object) {
        objects.push_back(object);
        return object;
    }
    // A wall two high from (x0, z0) to (x1, z1); swapping the ends reverses the corner order, and
    // with it the side the wall faces.
    CWall* addWall(float x0, float z0, float x1, float z1) {
        const float corners[3][4] = {{x0, x1, x1, x0}, {0, 0, 2, 2}, {z0, z1, z1, z0}};
        return add(new CWall(corners, -1, 1, -1));
    }
    // A fridge whose centre is where the crate arrives after the push.
    CFridge* addFridgeAt(float x, float z, float angle) { return add(new CFridge(x, 0.6f, z, -1, angle, 1)); }
    // Only x and z change; both heights stay 1.1, so the line of sight stays level.
    void look(float eyeX, float eyeZ, float atX, float atZ) {
        player.eye->x = eyeX;
        player.eye->z = eyeZ;
        player.centre->x = atX;
        player.centre->z = atZ;
    }
    bool push() { return crate->push(&player, objects); }
};

// arrange shapes a fresh world before the push; accepted is the expected result of push.
struct PushCase {
    const char* name;
    std::function<void(PushWorld&)> arrange;
    bool accepted;
};

// Looking 45 degrees off, or standing at x 1.05, is refused, while x 0.95 is accepted. Stepping
// back to z -0.6 is refused. Another crate within 0.1 of the destination (0.5, 0.6, 1.5) blocks,
// but 0.15 to the side or a unit higher does not. Either facing of a wall at z 1 blocks. A door
// blocks shut or at 40 degrees but not at 90. A fridge must be empty and open towards the crate,
// and a hidden corner does not refuse the push.
TEST(CratePush, AcceptsOrRefusesByTheWorldAroundTheCrate) {
    const PushCase cases[] = {
        {"open floor ahead", [](PushWorld&) {}, true},
        {"crate still moving", [](PushWorld& w) { w.crate->moving = true; }, false},
        {"crate already in a fridge", [](PushWorld& w) { w.crate->satisfied = true; }, false},
        {"not walking forward (turning, strafing, backing, standing)",
         [](PushWorld& w) { w.player.walkedForward = false; }, false},
        {"looking along the diagonal", [](PushWorld& w) { w.look(0.5f, -0.45f, 10.5f, 9.55f); }, false},
        {"looking away from the crate", [](PushWorld& w) { w.look(0.5f, -0.45f, 0.5f, -10.45f); }, false},
        {"standing beside the crate's column, not behind it",
         [](PushWorld& w) { w.look(1.05f, -0.45f, 1.05f, 9.55f); }, false},
        {"standing in the crate's column, off its centre line",
         [](PushWorld& w) { w.look(0.95f, -0.45f, 0.95f, 9.55f); }, true},
        {"further from the crate than its footprint",
         [](PushWorld& w) { w.look(0.5f, -0.6f, 0.5f, 9.4f); }, false},
        {"another crate at the destination",
         [](PushWorld& w) { w.add(new CDoriZor(0.0f, 0.0f, 1.0f, -1, 1)); }, false},
        {"another crate within 0.1 of the destination",
         [](PushWorld& w) { w.add(new CDoriZor(0.09f, 0.0f, 0.92f, -1, 1)); }, false},
        {"another crate 0.15 beside the destination",
         [](PushWorld& w) { w.add(new CDoriZor(0.15f, 0.0f, 1.0f, -1, 1)); }, true},
        {"another crate a unit above the destination",
         [](PushWorld& w) { w.add(new CDoriZor(0.0f, 1.0f, 1.0f, -1, 1)); }, true},
        {"a wall between the crate and its destination",
         [](PushWorld& w) { w.addWall(0.0f, 1.0f, 1.0f, 1.0f); }, false},
        {"the same wall facing the other way",
         [](PushWorld& w) { w.addWall(1.0f, 1.0f, 0.0f, 1.0f); }, false},
        {"a wall beyond the destination", [](PushWorld& w) { w.addWall(0.0f, 2.0f, 1.0f, 2.0f); }, true},
        {"a wall behind the crate", [](PushWorld& w) { w.addWall(0.0f, 0.0f, 1.0f, 0.0f); }, true},
        {"the crate's centre exactly in a wall plane",
         [](PushWorld& w) { w.addWall(0.0f, 0.5f, 1.0f, 0.5f); }, true},
        {"a wall in that plane but to the side", [](PushWorld& w) { w.addWall(2.0f, 1.0f, 3.0f, 1.0f); }, true},
        {"a wall in that plane but above the crate",
         [](PushWorld& w) {
             // y 2..4 at z 1: above the crate's path.
             const float corners[3][4] = {{0, 1, 1, 0}, {2, 2, 4, 4}, {1, 1, 1, 1}};
             w.add(new CWall(corners, -1, 1, -1));
         },
         true},
        {"an oblique wall crossing the path far from its ends",
         [](PushWorld& w) {
             // Only its plane at z 1.5..1.6 crosses the path; its ends lie 50 units away along x.
             const float corners[3][4] = {{50, 60, 60, 50}, {0, 0, 2, 2}, {1.5f, 1.6f, 1.6f, 1.5f}};
             w.add(new CWall(corners, -1, 1, -1));
         },
         false},
        {"a shut door across the way",
         [](PushWorld& w) { w.add(new CDoor(0.0f, 0.0f, 1.0f, 0.0f, 90.0f, -1, 1)); }, false},
        {"a door swinging open across the way",
         [](PushWorld& w) { w.add(new CDoor(0.0f, 0.0f, 1.0f, 0.0f, 90.0f, -1, 1))->leafAngle = 40.0f; }, false},
        {"a fully open door in the doorway",
         [](PushWorld& w) { w.add(new CDoor(0.0f, 0.0f, 1.0f, 0.0f, 90.0f, -1, 1))->leafAngle = 90.0f; }, true},
        {"a shut door beside the way",
         [](PushWorld& w) { w.add(new CDoor(1.0f, 0.0f, 1.0f, 0.0f, 90.0f, -1, 1)); }, true},
        {"a shut door beyond the destination",
         [](PushWorld& w) { w.add(new CDoor(0.0f, 0.0f, 2.0f, 0.0f, 90.0f, -1, 1)); }, true},
        {"a shut door along the way (built along z)",
         [](PushWorld& w) { w.add(new CDoor(1.0f, 0.0f, 0.0f, 90.0f, 90.0f, -1, 1)); }, true},
        {"a static object at the destination",
         [](PushWorld& w) { w.add(new CStaticObj(0.0f, 0.0f, 1.0f, -1, 1)); }, true},
        {"a floor tile under the destination",
         [](PushWorld& w) {
             // A flat tile at height 0 over x 0..1 and z 1..2.
             const float corners[3][4] = {{0, 0, 1, 1}, {0, 0, 0, 0}, {1, 2, 2, 1}};
             w.add(new CFloorTile(corners, -1, 1, -1));
         },
         true},
        {"an empty fridge open towards the crate", [](PushWorld& w) { w.addFridgeAt(0.5f, 1.5f, 180.0f); }, true},
        {"an empty fridge open to another side", [](PushWorld& w) { w.addFridgeAt(0.5f, 1.5f, 0.0f); }, false},
        {"a filled fridge",
         [](PushWorld& w) { w.addFridgeAt(0.5f, 1.5f, 180.0f)->satisfied = true; }, false},
        {"a lower corner of the crate out of view (standing close, nothing hides it)",
         [](PushWorld& w) {
             // Only x < 0.9 is in view: the corners at x = 1.0 are not.
             float rightPlane[4] = {-1.0f, 0.0f, 0.0f, 0.9f};
             // Replaces the first frustum plane only.
             for (int i = 0; i < 4; ++i) w.player.frustum[0][i] = rightPlane[i];
         },
         true},
    };
    // A new world per case, so no arrangement carries over into the next.
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        PushWorld world;
        c.arrange(world);
        // These snapshots let a refused push be checked for leaving every satisfied flag and the
        // moving flag as they were.
        std::vector<bool> filledBefore;
        for (CObject* o : world.objects) filledBefore.push_back(o->satisfied);
        const bool movingBefore = world.crate->moving;

        EXPECT_EQ(c.accepted, world.push());
        // An accepted push must start the crate moving; a refused one keeps the old value, which
        // stays true in the still-moving case.
        EXPECT_EQ(c.accepted || movingBefore, world.crate->moving);
        if (!c.accepted) {
            // A refused push leaves no target fridge chosen.
            EXPECT_EQ(-1, world.crate->target);
            for (size_t i = 0; i < world.objects.size(); ++i)
                EXPECT_EQ(filledBefore[i], world.objects[i]->satisfied) << "object " << i;
        }
    }
}

struct DirectionCase {
    const char* name;
    float eye[2], at[2];  // (x, z) of the eye and the look-at point
    float step[3];
};

// The step snaps to the axis nearest the walking direction. For the first 29 degree case the look
// vector is (8.75, 4.85), mostly +x, so the step is 0.1 along +x. frame is seeded with 7 to see
// the push reset it to 0, and with no fridge the target stays -1.
TEST(CratePush, PushesOneTenthPerStepAlongTheAxisThePlayerWalksAlong) {
    const DirectionCase cases[] = {
        {"walking along +z", {0.5f, -0.45f}, {0.5f, 9.55f}, {0, 0, 0.1f}},
        {"walking along -z", {0.5f, 1.45f}, {0.5f, -8.55f}, {0, 0, -0.1f}},
        {"walking along +x", {-0.45f, 0.5f}, {9.55f, 0.5f}, {0.1f, 0, 0}},
        {"walking along -x", {1.45f, 0.5f}, {-8.55f, 0.5f}, {-0.1f, 0, 0}},
        {"walking along +x, 29 degrees off", {-0.45f, 0.5f}, {8.30f, 5.35f}, {0.1f, 0, 0}},
        {"walking along -z, 29 degrees off", {0.5f, 1.45f}, {-4.35f, -7.30f}, {0, 0, -0.1f}},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        PushWorld world;
        world.look(c.eye[0], c.eye[1], c.at[0], c.at[1]);
        world.crate->frame = 7;
        ASSERT_TRUE(world.push());
        for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(c.step[axis], world.crate->step[axis]) << axis;
        EXPECT_EQ(0, world.crate->frame);
        EXPECT_EQ(-1, world.crate->target);
    }
}

struct FridgeSideCase {
    float angle;
    float eye[2], at[2];
    bool accepted;
};

TEST(CratePush, AFridgeTakesACrateOnlyThroughItsOpenSide) {
    // A fridge of angle 0 takes crates pushed towards -z, 90 towards -x, 180 towards +z, 270 towards +x.
    const float towardsPlusZ[4] = {0.5f, -0.45f, 0.5f, 9.55f};
    const float towardsMinusZ[4] = {0.5f, 1.45f, 0.5f, -8.55f};
    const float towardsPlusX[4] = {-0.45f, 0.5f, 9.55f, 0.5f};
    const float towardsMinusX[4] = {1.45f, 0.5f, -8.55f, 0.5f};
    // directions and angles share their indices: direction d is taken only by the fridge at
    // angles[d].
    const float* directions[4] = {towardsMinusZ, towardsMinusX, towardsPlusZ, towardsPlusX};
    // Each destination is one unit from the crate's centre (0.5, 0.5) in x and z, along the
    // matching direction.
    const float destinations[4][2] = {{0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 1.5f}, {1.5f, 0.5f}};
    const float angles[4] = {0.0f, 90.0f, 180.0f, 270.0f};
    for (int d = 0; d < 4; ++d) {
        for (int a = 0; a < 4; ++a) {
            SCOPED_TRACE(testing::Message() << "push " << d << " into a fridge of angle " << angles[a]);
            PushWorld world;
            const float* look = directions[d];
            world.look(look[0], look[1], look[2], look[3]);
            CFridge* fridge = world.addFridgeAt(destinations[d][0], destinations[d][1], angles[a]);
            // Only the matching side accepts the push and fills the fridge; every other pairing
            // refuses it and leaves the fridge empty.
            const bool expected = (a == d);
            EXPECT_EQ(expected, world.push());
            EXPECT_EQ(expected, fridge->satisfied);
        }
    }
}

// The distant wall takes index 1, so the fridge sits at index 2 and target must be 2. The push
// clears lifted and adds an upward 0.05 to the 0.1 step along z.
TEST(CratePush, APushIntoAFridgeFillsItAndRaisesTheCrateFirst) {
    PushWorld world;
    world.addWall(5.0f, 5.0f, 6.0f, 5.0f);
    CFridge* fridge = world.addFridgeAt(0.5f, 1.5f, 180.0f);
    world.crate->lifted = true;
    ASSERT_TRUE(world.push());
    EXPECT_TRUE(world.crate->moving);
    EXPECT_EQ(2, world.crate->target);
    EXPECT_TRUE(fridge->satisfied);
    EXPECT_FALSE(world.crate->lifted);
    EXPECT_FLOAT_EQ(0.05f, world.crate->step[1]);
    EXPECT_FLOAT_EQ(0.1f, world.crate->step[2]);
}

struct FridgeReachCase {
    const char* name;
    float offset[3];  // of the fridge's centre from the destination
    bool isDestination;
};

// A fridge is the destination within 0.1 of it in x and z, from 0.5 below to 1.5 above. Outside
// that, the push is still accepted but target stays -1 and the fridge stays empty.
TEST(CratePush, AFridgeIsTheDestinationWithinItsReach) {
    const FridgeReachCase cases[] = {
        {"centred", {0, 0, 0}, true},
        {"0.09 off in x and z", {0.09f, 0, -0.09f}, true},
        {"0.15 off in x", {0.15f, 0, 0}, false},
        {"0.4 lower", {0, -0.4f, 0}, true},
        {"0.6 lower", {0, -0.6f, 0}, false},
        {"1.4 higher", {0, 1.4f, 0}, true},
        {"1.6 higher", {0, 1.6f, 0}, false},
    };
    for (const FridgeReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        PushWorld world;
        CFridge* fridge = world.add(new CFridge(0.5f + c.offset[0], 0.6f + c.offset[1], 1.5f + c.offset[2], -1, 180.0f, 1));
        ASSERT_TRUE(world.push());
        EXPECT_EQ(c.isDestination ? 1 : -1, world.crate->target);
        EXPECT_EQ(c.isDestination, fridge->satisfied);
    }
}

// Both fridges are within 0.1 of the destination; indices are 1 for first, 2 for the far crate, 3
// for last, so target 3 shows the later one is chosen and only it is filled.
TEST(CratePush, TheLastMatchingFridgeInTheListIsTheDestination) {
    PushWorld world;
    CFridge* first = world.addFridgeAt(0.5f, 1.5f, 180.0f);
    world.add(new CDoriZor(5.0f, 0.0f, 5.0f, -1, 1));
    CFridge* last = world.addFridgeAt(0.55f, 1.45f, 180.0f);
    ASSERT_TRUE(world.push());
    EXPECT_EQ(3, world.crate->target);
    EXPECT_FALSE(first->satisfied);
    EXPECT_TRUE(last->satisfied);
}

}  // namespace
