// Construction and description of the level objects: where each one stands, how big its
// solid box and trigger zone are, and what print writes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Door.h"
#include "DoriZor.h"
#include "Fridge.h"
#include "StaticObj.h"

namespace {

// One row per orientation: the expected trigger zone as a corner plus width and depth, the solid
// box's half extents, and the door's centre.
struct DoorLayoutCase {
    float orientation;
    float zoneX, zoneZ, zoneWidth, zoneDepth;
    float halfX, halfZ;
    float posX, posY, posZ;
};

// Parameterised over DoorLayoutCase; each instantiated row below runs the test once.
class DoorLayoutTest : public ::testing::TestWithParam<DoorLayoutCase> {};

// Hinge at (10, 2, 20): the zone and box are laid out on the side the leaf lies on.
TEST_P(DoorLayoutTest, ZoneBoxAndCentreFollowTheOrientation) {
    const DoorLayoutCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    // Hinge at (10, 2, 20), open angle 90, texture 7, stage 3. Stderr is captured around the
    // constructor alone.
    CDoor door(10.0f, 2.0f, 20.0f, c.orientation, 90.0f, 7, 3);
    const std::string complaint = ::testing::internal::GetCapturedStderr();
    // A zero zone width marks the unknown orientation. For that row the constructor must complain
    // and name the orientation; for every other row it must print nothing.
    const bool known = c.zoneWidth != 0.0f;
    EXPECT_EQ(complaint.empty(), known) << complaint;
    if (!known)
        EXPECT_NE(complaint.find("orientation 45"), std::string::npos) << complaint;
    EXPECT_FLOAT_EQ(door.zoneX, c.zoneX);
    EXPECT_FLOAT_EQ(door.zoneZ, c.zoneZ);
    EXPECT_FLOAT_EQ(door.zoneWidth, c.zoneWidth);
    EXPECT_FLOAT_EQ(door.zoneDepth, c.zoneDepth);
    EXPECT_FLOAT_EQ(door.halfX, c.halfX);
    EXPECT_FLOAT_EQ(door.halfZ, c.halfZ);
    // Orientation 0, for example: the centre is at (10.5, 3.1, 20), half a unit along x and 1.1
    // above the hinge, with a box of 1.1 by 0.6 half extents.
    EXPECT_FLOAT_EQ(door.pos[0], c.posX);
    EXPECT_FLOAT_EQ(door.pos[1], c.posY);
    EXPECT_FLOAT_EQ(door.pos[2], c.posZ);
    // pts keeps the hinge point unchanged whatever the orientation.
    EXPECT_FLOAT_EQ(door.pts[0][0], 10.0f);
    EXPECT_FLOAT_EQ(door.pts[1][0], 2.0f);
    EXPECT_FLOAT_EQ(door.pts[2][0], 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Orientations, DoorLayoutTest,
                         ::testing::Values(DoorLayoutCase{0, 9, 17, 3, 6, 1.1f, 0.6f, 10.5f, 3.1f, 20},
                                           DoorLayoutCase{90, 7, 19, 6, 3, 0.6f, 1.1f, 10, 3.1f, 20.5f},
                                           DoorLayoutCase{180, 8, 17, 3, 6, 1.1f, 0.6f, 9.5f, 3.1f, 20},
                                           DoorLayoutCase{270, 7, 18, 6, 3, 0.6f, 1.1f, 10, 3.1f, 19.5f},
                                           // A direction the door does not know: no zone, no box.
                                           DoorLayoutCase{45, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<DoorLayoutCase>& info) {
                             // Names each case after its orientation, such as "orientation270".
                             return "orientation" + std::to_string(static_cast<int>(info.param.orientation));
                         });

// Arguments are hinge x, y, z, orientation, open angle, texture and stage.
TEST(DoorTest, PlacedDoorStartsShutLockedAndSwingsTheWayItsAngleSays) {
    CDoor forward(0, 0, 0, 0, 90, 4, 2);
    EXPECT_EQ(forward.kind, KIND_DOOR);
    EXPECT_EQ(forward.texture, 4);
    EXPECT_EQ(forward.stage, 2);
    EXPECT_FALSE(forward.satisfied);
    EXPECT_FALSE(forward.opening);
    EXPECT_FALSE(forward.closing);
    EXPECT_FLOAT_EQ(forward.leafAngle, 0);
    // radiusSq is always the square of radius: 2 gives 4.
    EXPECT_FLOAT_EQ(forward.radius, 2.0f);
    EXPECT_FLOAT_EQ(forward.radiusSq, 4.0f);
    // swingSpeed takes the sign of the open angle: 90 gives 4 and -90 gives -4.
    EXPECT_FLOAT_EQ(forward.swingSpeed, 4.0f);

    CDoor backward(0, 0, 0, 0, -90, 4, 2);
    EXPECT_FLOAT_EQ(backward.swingSpeed, -4.0f);
}

// A default-built door carries the model's texture coordinates per corner: four texture widths
// across and one high.
TEST(DoorTest, PrototypeCarriesTheModelTextureFactors) {
    CDoor prototype;
    EXPECT_EQ(prototype.kind, KIND_DOOR);
    const float s[4] = {0, 4, 4, 0};
    const float t[4] = {0, 0, 1, 1};
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_FLOAT_EQ(prototype.texCoordS[corner], s[corner]);
        EXPECT_FLOAT_EQ(prototype.texCoordT[corner], t[corner]);
    }
}

// Arguments are x, y, z, texture, angle and stage.
TEST(FridgeTest, PlacedFridgeStandsOnItsPointAndKnowsItsOpenSide) {
    CFridge fridge(3.0f, 0.79f, -4.0f, 9, 270.0f, 5);
    EXPECT_EQ(fridge.kind, KIND_FRIDGE);
    EXPECT_EQ(fridge.texture, 9);
    EXPECT_EQ(fridge.stage, 5);
    EXPECT_FLOAT_EQ(fridge.angle, 270.0f);
    // The half size and the culling radius are both 0.7.
    EXPECT_FLOAT_EQ(fridge.halfSize, 0.7f);
    EXPECT_FLOAT_EQ(fridge.radius, 0.7f);
    // The fridge's centre is its placement point, unlike a crate's.
    EXPECT_FLOAT_EQ(fridge.pos[0], 3.0f);
    EXPECT_FLOAT_EQ(fridge.pos[1], 0.79f);
    EXPECT_FLOAT_EQ(fridge.pos[2], -4.0f);
    EXPECT_FALSE(fridge.satisfied);
    EXPECT_FALSE(fridge.moving);
    EXPECT_EQ(fridge.target, -1);

    CFridge prototype;
    EXPECT_EQ(prototype.kind, KIND_FRIDGE);
}

// From its corner at (1, 2, 3), the crate's centre lies 0.5 along x and z and 0.6 above.
TEST(CrateTest, CrateCentreLiesHalfAUnitInAndAboveItsCorner) {
    CDoriZor crate(1.0f, 2.0f, 3.0f, 6, 1);
    EXPECT_EQ(crate.kind, KIND_BOX);
    EXPECT_FLOAT_EQ(crate.pos[0], 1.5f);
    EXPECT_FLOAT_EQ(crate.pos[1], 2.6f);
    EXPECT_FLOAT_EQ(crate.pos[2], 3.5f);
    // The culling radius encloses the model (measured in CullingRadiusTest).
    EXPECT_FLOAT_EQ(crate.radius, 0.83f);
    EXPECT_FLOAT_EQ(crate.radiusSq, 0.83f * 0.83f);
    // The crate's half width is 0.95.
    EXPECT_FLOAT_EQ(crate.halfWidth, 0.95f);
    EXPECT_FALSE(crate.moving);
    EXPECT_FALSE(crate.lifted);
    EXPECT_EQ(crate.frame, 0);
    EXPECT_EQ(crate.target, -1);
    EXPECT_EQ(crate.stage, 1);
    EXPECT_EQ(crate.texture, 6);
}

// Even an eye in the very middle of the decoration reports no collision, and pushBack stays at
// zero.
TEST(StaticObjTest, DecorationIsNeverSolid) {
    CStaticObj decoration(2.0f, 0.0f, 2.0f, 3, 1);
    EXPECT_EQ(decoration.kind, KIND_STATIC);
    EXPECT_EQ(decoration.stage, 1);
    float eye[3] = {2.5f, 0.6f, 2.5f};  // right in its middle
    EXPECT_FALSE(decoration.collide(eye, 0.3f));
    EXPECT_FLOAT_EQ(decoration.pushBack[0], 0.0f);
    EXPECT_FLOAT_EQ(decoration.pushBack[2], 0.0f);
}

// make builds a fresh object on each call, which the test then owns; expected is the exact text
// print must write.
struct PrintCase {
    const char* name;
    std::function<CObject*()> make;
    const char* expected;
};

// The expected strings must match character for character, including the door's spaced commas and
// the static object's label.
TEST(PrintTest, EachObjectDescribesItsPlacementPoint) {
    const PrintCase cases[] = {
        {"crate", [] { return new CDoriZor(1.5f, -2.0f, 0.25f, 0, 1); }, "CDoriZor: (1.500000,-2.000000,0.250000)\n"},
        {"fridge", [] { return new CFridge(1.5f, -2.0f, 0.25f, 0, 90.0f, 1); },
         "CFridge: (1.500000,-2.000000,0.250000)\n"},
        {"door", [] { return new CDoor(1.5f, -2.0f, 0.25f, 90.0f, 90.0f, 0, 1); },
         "CDoor: (1.500000, -2.000000, 0.250000)\n"},
        {"static", [] { return new CStaticObj(1.5f, -2.0f, 0.25f, 0, 1); },
         "CStaticObj.: (1.500000,-2.000000,0.250000)\n"},
    };
    for (const PrintCase& c : cases) {
        std::unique_ptr<CObject> object(c.make());
        ::testing::internal::CaptureStdout();
        object->print();
        // Flushed so that any buffered stdio output is in the capture before it is read.
        fflush(stdout);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.expected) << c.name;
    }
}

}  // namespace
