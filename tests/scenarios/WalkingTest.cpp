// Walking as the player does it: only the keys held now walk, the eye moves only in frames
// that are drawn, and however slow a frame, one move cannot carry the eye through a wall or
// a shut door.
#include <cmath>
#include <string>

#include "Door.h"
#include "ScenarioFixture.h"

namespace {

// A corridor one unit wide along -z: walls at x = -0.5 and x = 0.5 from z = 3 to z = -9, shut
// at both ends; a shut door across it at z = -4 (level 1 keeps a crate, so it stays shut).
const char* const CORRIDOR =
    "wall:0:4\n"
    "-0.5 0 3 -0.5 0 -9 -0.5 2 -9 -0.5 2 3\n"
    "0.5 0 -9 0.5 0 3 0.5 2 3 0.5 2 -9\n"
    "0.5 0 3 -0.5 0 3 -0.5 2 3 0.5 2 3\n"
    "-0.5 0 -9 0.5 0 -9 0.5 2 -9 -0.5 2 -9\n"
    "door:0:1\n-0.5 0 -4 0 90\n"
    "box:0:1\n19.5 0 19.5\nfridge:0:1\n30 0.79 30 0\n";

class WalkingTest : public ScenarioTest {
protected:
    void look(float degrees) {
        const float radians = degrees * 3.1415927f / 180.0f;
        CPlayer& p = player();
        p.centre->x = p.eye->x + 10.0f * std::sin(radians);
        p.centre->y = p.eye->y - 10.0f;
        p.centre->z = p.eye->z - 10.0f * std::cos(radians);
    }
    float travelled(float x, float z) {
        return std::hypot(player().eye->x - x, player().eye->z - z);
    }
};

// However long a frame stalls, with any walking keys and any look, the eye neither passes the
// shut door nor leaves the corridor.
TEST_F(WalkingTest, AStalledFrameCarriesTheEyeThroughNoDoorOrWall) {
    writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + CORRIDOR);
    startGame();
    const HeldKey sideways[] = {HELD_KEY_COUNT, HELD_KEY_D, HELD_KEY_A};
    for (double seconds : {0.25, 1.0}) {
        driver->setFrameSeconds(seconds);
        for (float angle : {-45.0f, -20.0f, 0.0f, 20.0f, 45.0f}) {
            for (HeldKey side : sideways) {
                SCOPED_TRACE(testing::Message() << seconds << " s per frame, look " << angle << " degrees, "
                                                << (side == HELD_KEY_D ? "W+D" : side == HELD_KEY_A ? "W+A" : "W"));
                *player().eye = CVector(0.0f, 1.1f, -1.0f);
                look(angle);
                driver->hold(HELD_KEY_W, true);
                if (side != HELD_KEY_COUNT) driver->hold(side, true);
                // A move may end on a wall's plane; the next frame's collision takes it back.
                for (int frame = 0; frame < 15; ++frame) {
                    driver->frame();
                    ASSERT_GT(player().eye->z, -4.0f) << "through the shut door, frame " << frame;
                    ASSERT_LT(std::fabs(player().eye->x), 0.51f) << "through a wall, frame " << frame;
                }
                releaseAllKeys();
                driver->frame();
            }
        }
    }
}

// While the window is hidden idle runs on but nothing is drawn: the player does not walk on
// without the collision of drawn frames, and once shown again stops at the door as before.
TEST_F(WalkingTest, AHiddenWindowDoesNotWalkThePlayerOn) {
    writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + CORRIDOR);
    startGame();
    driver->hold(HELD_KEY_W, true);
    driver->frames(3);
    const float x = player().eye->x, z = player().eye->z;
    driver->idleHidden(500, 0.002);
    EXPECT_LE(travelled(x, z), 0.45f + 1e-4f) << "at most the one move of the last drawn frame";

    driver->frames(100);  // shown again, W still held
    EXPECT_GT(player().eye->z, -4.0f);
    EXPECT_NEAR(player().eye->z, -4.0f + 0.6f, 0.2f) << "held at the shut door";
}

// A walking key let go while another window has the focus sends the game no key-up; the
// keyboard itself shows it up, and the player stops, without steps.
TEST_F(WalkingTest, AKeyReleasedInAnotherWindowIsNotHeld) {
    writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + CORRIDOR);
    startGame();
    for (HeldKey key : {HELD_KEY_W, HELD_KEY_UP, HELD_KEY_S}) {
        SCOPED_TRACE(key);
        *player().eye = CVector(0.0f, 1.1f, -1.0f);
        look(0.0f);
        driver->hold(key, true);
        driver->frames(3);
        EXPECT_GT(travelled(0.0f, -1.0f), 0.1f);
        driver->releaseElsewhere(key);
        const float x = player().eye->x, z = player().eye->z;
        sound.clear();
        driver->frames(10);
        EXPECT_FLOAT_EQ(travelled(x, z), 0.0f);
        EXPECT_TRUE(sound.files.empty()) << "no steps";
        EXPECT_FALSE(isKeyHeld(key));
    }
}

}  // namespace
