// The player as camera: mouse look, walking and strafing from the held keys, the map key
// M, and the wireframe switch.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "KeyState.h"
#include "Player.h"
#include "RecordingSound.h"
#include "Wall.h"

namespace {

// Drives CPlayer directly: mouseLook takes window coordinates, and move takes a step length and
// reads the keys held through setKeyHeld. Each case builds a new player at eye (0, 1.1, 0) looking
// 10 units along -z and compares the eye and look-at point with expected numbers.
// RecordingSoundService collects the sound files a move plays, and STEP is the one expected for
// each walking key held. HeldKeys releases every key when created, on hold and when destroyed, so
// keys from one case do not carry into the next. The wireframe fixture needs a GL context because
// move switches the polygon mode and lighting.
const char* const STEP = "sounds/step.wav";

// Eye 1.1 above the origin, looking 10 units along -z.
CPlayer* makePlayer() { return new CPlayer(0.0f, 1.1f, 0.0f, 0.0f, 1.1f, -10.0f, 0.0f, 1.0f, 0.0f); }

// The default tolerance is 1e-4. The look tests loosen it to 2e-3, and the map test sets it to 0
// for exact equality.
void expectVector(const CVector& v, float x, float y, float z, float tolerance = 1e-4f) {
    EXPECT_NEAR(x, v.x, tolerance);
    EXPECT_NEAR(y, v.y, tolerance);
    EXPECT_NEAR(z, v.z, tolerance);
}

// Wraps the global key state set by setKeyHeld and releaseAllKeys; hold replaces whatever was held
// before.
class HeldKeys {
public:
    HeldKeys() { releaseAllKeys(); }
    ~HeldKeys() { releaseAllKeys(); }
    void hold(std::initializer_list<HeldKey> keys) {
        releaseAllKeys();
        for (HeldKey key : keys) setKeyHeld(key, true);
    }
};

struct LookCase {
    const char* name;
    int x, y;
    float centre[3];  // look-at point afterwards (the eye stays at (0, 1.1, 0))
};

TEST(PlayerMouseLook, TurnsAndPitchesFromTheOffsetToTheScreenCentre) {
    // At 1500 pixels per radian, a quarter turn is lround(2356.19) = 2356 pixels of horizontal
    // offset from 400.
    const float quarterTurn = 1500.0f * (float)M_PI / 2.0f;  // pixels for 90 degrees
    // (400, 300) is the point where nothing changes. Pitch moves the look-at point up or down and
    // stops 10 above or below the eye height. Turning keeps a horizontal length of 10, so a
    // quarter turn from (0, -10) lands at (-10, 0) or (10, 0).
    const LookCase cases[] = {
        {"at the centre nothing changes", 400, 300, {0.0f, 1.1f, -10.0f}},
        {"150 pixels up raises the look-at point by 0.7", 400, 150, {0.0f, 1.8f, -10.0f}},
        {"150 pixels down lowers it by 0.7", 400, 450, {0.0f, 0.4f, -10.0f}},
        {"far up stops 10 above the eye", 400, -5000, {0.0f, 11.1f, -10.0f}},
        {"far down stops 10 below the eye", 400, 5000, {0.0f, -8.9f, -10.0f}},
        {"a quarter turn to the left looks along -x", 400 - (int)std::lround(quarterTurn), 300, {-10.0f, 1.1f, 0.0f}},
        {"a quarter turn to the right looks along +x", 400 + (int)std::lround(quarterTurn), 300, {10.0f, 1.1f, 0.0f}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* player = makePlayer();
        player->mouseLook(c.x, c.y);
        // Each case starts from a new player, so every offset is applied once to the starting
        // view.
        expectVector(*player->centre, c.centre[0], c.centre[1], c.centre[2], 2e-3f);
        expectVector(*player->eye, 0.0f, 1.1f, 0.0f);
        delete player;
    }
}

TEST(PlayerMouseLook, TurningKeepsTheHorizontalViewLength) {
    CPlayer* player = makePlayer();
    // Fifty turns of 37 pixels each check that repeated rounding neither shrinks nor stretches the
    // horizontal view length of 10.
    for (int i = 0; i < 50; ++i) player->mouseLook(400 + 37, 300);
    const float dx = player->centre->x - player->eye->x;
    const float dz = player->centre->z - player->eye->z;
    EXPECT_NEAR(10.0f, std::sqrt(dx * dx + dz * dz), 1e-3f);
    delete player;
}

struct WalkCase {
    const char* name;
    std::vector<HeldKey> keys;
    float dx, dz;  // eye movement for a step length of 0.01 (view 10 along -z)
    size_t steps;  // step sounds played
};

TEST(PlayerMove, WalksAndStrafesFromTheHeldKeys) {
    // Movement is the step length times the view vector: 0.01 times the 10 units along -z moves
    // the eye 0.1, and a strafe moves it the same 0.1 across. The eye and the look-at point move
    // together. Each walking key held plays one step sound, even when two keys cancel.
    const WalkCase cases[] = {
        {"nothing held", {}, 0.0f, 0.0f, 0},
        {"W walks forward", {HELD_KEY_W}, 0.0f, -0.1f, 1},
        {"up arrow walks forward", {HELD_KEY_UP}, 0.0f, -0.1f, 1},
        {"S walks back", {HELD_KEY_S}, 0.0f, 0.1f, 1},
        {"down arrow walks back", {HELD_KEY_DOWN}, 0.0f, 0.1f, 1},
        {"A strafes left", {HELD_KEY_A}, -0.1f, 0.0f, 1},
        {"left arrow strafes left", {HELD_KEY_LEFT}, -0.1f, 0.0f, 1},
        {"D strafes right", {HELD_KEY_D}, 0.1f, 0.0f, 1},
        {"right arrow strafes right", {HELD_KEY_RIGHT}, 0.1f, 0.0f, 1},
        {"forward and a strafe combine", {HELD_KEY_W, HELD_KEY_D}, 0.1f, -0.1f, 2},
        {"left and right cancel but both step", {HELD_KEY_A, HELD_KEY_RIGHT}, 0.0f, 0.0f, 2},
        {"forward and back cancel but both step", {HELD_KEY_UP, HELD_KEY_S}, 0.0f, 0.0f, 2},
    };
    // HeldKeys only releases the keys when the test ends; each case releases all keys and sets its
    // own.
    HeldKeys keys;
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recording for each case, so only this move's sounds are compared.
        RecordingSoundService sound;
        CPlayer* player = makePlayer();
        releaseAllKeys();
        for (HeldKey key : c.keys) setKeyHeld(key, true);
        player->move(0.01f);
        expectVector(*player->eye, c.dx, 1.1f, c.dz);
        expectVector(*player->centre, c.dx, 1.1f, -10.0f + c.dz);
        EXPECT_EQ(std::vector<std::string>(c.steps, STEP), sound.files);
        delete player;
    }
}

TEST(PlayerMove, DistanceIsProportionalToTheStepLengthAndStaysLevel) {
    HeldKeys keys;
    keys.hold({HELD_KEY_W});
    RecordingSoundService sound;
    const float lengths[] = {0.001f, 0.01f, 0.04f};
    for (float length : lengths) {
        SCOPED_TRACE(length);
        CPlayer* player = makePlayer();
        // Raising the look-at point 5 above the eye must not tilt the step. The eye stays at 1.1
        // and moves 10 times the step length along -z, so a length of 0.04 moves it 0.4.
        player->centre->y = 6.1f;  // looking up: still no vertical movement
        player->move(length);
        expectVector(*player->eye, 0.0f, 1.1f, -10.0f * length);
        expectVector(*player->centre, 0.0f, 6.1f, -10.0f - 10.0f * length);
        delete player;
    }
}

TEST(PlayerMove, AStalledFrameCannotCarryTheEyeThroughAWall) {
    // A frame of three seconds gives a step length that would move the eye 2.5 units at once.
    // The eye moves at most 0.45 in one call, all keys together, and the wall it stood
    // against still catches it.
    struct Stall {
        const char* name;
        std::vector<HeldKey> keys;
        float dx, dz;
    };
    // The cap applies to the combined step, not to each key. 0.3182 along each axis is 0.45 / √2,
    // so the diagonal step is again 0.45.
    const Stall stalls[] = {
        {"forward", {HELD_KEY_W}, 0.0f, -0.45f},
        {"back", {HELD_KEY_S}, 0.0f, 0.45f},
        {"forward and sideways", {HELD_KEY_W, HELD_KEY_D}, 0.3182f, -0.3182f},
    };
    // A wall across the way ahead, facing the player, at the wall keep distance from the eye.
    const float corners[3][4] = {{-5, 5, 5, -5}, {0, 0, 2.5f, 2.5f}, {-0.45f, -0.45f, -0.45f, -0.45f}};
    // corners holds rows of x, y and z for four corners, a plane at z -0.45 spanning x -5 to 5 and
    // y 0 to 2.5. The other arguments are passed as they stand.
    CWall wall(corners, -1, 1, -1);
    HeldKeys keys;
    RecordingSoundService sound;
    for (const Stall& stall : stalls) {
        SCOPED_TRACE(stall.name);
        CPlayer* player = makePlayer();
        releaseAllKeys();
        for (HeldKey key : stall.keys) setKeyHeld(key, true);
        // The step length is 3.0 * 100 * 0.0085 = 2.55, far beyond the 0.45 cap.
        player->move(3.0f * 100.0f * 0.0085f);
        expectVector(*player->eye, stall.dx, 1.1f, stall.dz);

        float eye[3] = {player->eye->x, player->eye->y, player->eye->z};
        // The keep distance for walls sits at index KIND_WALL - 1. When the wall collides, its
        // pushBack z is added to the eye's z.
        if (wall.collide(eye, player->keepDistance[KIND_WALL - 1])) eye[2] += wall.pushBack[2];
        // -0.45 + 0.45 is the wall plane plus the keep distance, so the eye must end at z 0 or
        // more, less a rounding allowance.
        EXPECT_GE(eye[2], -0.45f + 0.45f - 1e-4f) << "the eye stays the keep distance in front of the wall";
        delete player;
    }
}

struct LookSettingCase {
    const char* name;
    float sensitivity;
    bool invert;
    int x, y;
    float centre[3];
};

TEST(PlayerMouseLook, FollowsTheSensitivityAndInvertSettings) {
    const float quarterTurn = 1500.0f * (float)M_PI / 2.0f;
    // Sensitivity scales both axes: at 2.0, a quarter turn takes lround(1178.1) = 1178 pixels, and
    // 150 pixels up raises the look-at point 1.4, from 1.1 to 2.5. Invert flips only the vertical
    // direction.
    const LookSettingCase cases[] = {
        {"double sensitivity: half the pixels for a quarter turn", 2.0f, false,
         400 + (int)std::lround(quarterTurn / 2.0f), 300, {10.0f, 1.1f, 0.0f}},
        {"double sensitivity pitches twice as far", 2.0f, false, 400, 150, {0.0f, 2.5f, -10.0f}},
        {"inverted: moving the mouse up looks down", 1.0f, true, 400, 150, {0.0f, 0.4f, -10.0f}},
        {"inverted turns left and right as before", 1.0f, true,
         400 - (int)std::lround(quarterTurn), 300, {-10.0f, 1.1f, 0.0f}},
    };
    for (const LookSettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* player = makePlayer();
        player->lookSensitivity = c.sensitivity;
        player->invertLook = c.invert;
        player->mouseLook(c.x, c.y);
        expectVector(*player->centre, c.centre[0], c.centre[1], c.centre[2], 2e-3f);
        delete player;
    }
}

// The map has a camera of its own: M held leaves the player's eye and look-at point alone in
// every call (nothing rises or turns), stops walking, mouse look and key turns, and letting
// go of M gives back exactly the view before, without walking in that call.
TEST(PlayerMove, MapKeyLeavesTheViewAsItIsAndGivesItBackExactly) {
    // Three starting directions, each 10 units long, one of them the slanted (-6, 8).
    const float facings[3][2] = {{0.0f, -10.0f}, {10.0f, 0.0f}, {-6.0f, 8.0f}};
    for (const auto& facing : facings) {
        SCOPED_TRACE(testing::Message() << "facing " << facing[0] << ", " << facing[1]);
        HeldKeys keys;
        RecordingSoundService sound;
        CPlayer* player = new CPlayer(0.0f, 1.1f, 0.0f, facing[0], 1.1f, facing[1], 0.0f, 1.0f, 0.0f);
        // y 250 is 50 pixels above 300, which gives a pitch the map must keep.
        player->mouseLook(400, 250);  // some pitch to keep
        const CVector eyeBefore = *player->eye;
        const CVector centreBefore = *player->centre;
        auto expectViewAsBefore = [&](const char* when) {
            SCOPED_TRACE(when);
            // With a tolerance of 0, the view must come back exactly.
            expectVector(*player->eye, eyeBefore.x, eyeBefore.y, eyeBefore.z, 0.0f);
            expectVector(*player->centre, centreBefore.x, centreBefore.y, centreBefore.z, 0.0f);
        };

        keys.hold({HELD_KEY_M, HELD_KEY_W});
        for (int i = 0; i < 60; ++i) {
            player->move(0.01f);
            // ASSERT stops the test at the first call that leaves overview mode off.
            ASSERT_TRUE(player->overview);
            expectViewAsBefore("while M is held");
        }
        EXPECT_TRUE(sound.files.empty()) << "walking keys are not read while the map is up";
        // Mouse look and key turns would each change the view if the map were not up.
        player->mouseLook(100, 100);
        player->startQuarterTurn(1);
        player->turnByKeys(1.0f);
        expectViewAsBefore("mouse look and key turns are off while the map is up");

        // M is let go while W stays held, so the first call only gives the view back and the
        // second call walks.
        keys.hold({HELD_KEY_W});
        player->move(0.01f);
        EXPECT_FALSE(player->overview);
        expectViewAsBefore("M let go");
        player->move(0.01f);
        // Walking changes x or z, so a change in the sum of x and z shows that the eye moved.
        EXPECT_NE(eyeBefore.x + eyeBefore.z, player->eye->x + player->eye->z) << "the next call walks";
        delete player;
    }
}

// A GL context is needed because move sets the polygon mode, lighting and polygon offset itself.
class PlayerWireframe : public GLContextTest {};

TEST_F(PlayerWireframe, FollowsTheWishAtTheNextMove) {
    HeldKeys keys;
    CPlayer* player = makePlayer();
    // Lighting on and fill mode are the state the wireframe switch must turn off and later
    // restore.
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // wireframeWanted takes effect only at the next move; wireframeOn reports the state that has
    // been applied.
    player->wireframeWanted = true;
    player->move(0.01f);
    GLint modes[2];
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_TRUE(player->wireframeOn);
    EXPECT_EQ(GL_LINE, modes[0]);
    EXPECT_EQ(GL_LINE, modes[1]);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_LINE));

    player->wireframeWanted = false;
    player->move(0.01f);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_FALSE(player->wireframeOn);
    EXPECT_EQ(GL_FILL, modes[0]);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_LINE));
    delete player;
}

}  // namespace
