// The push rule in a running game: only walking forward into a crate pushes it, along the grid
// axis the player faces when that is within 30 degrees; turning, strafing and backing never
// push. Q and E turn a quarter and land exactly on a grid axis, and a push takes the same time
// at every frame rate.
#include <cmath>
#include <string>

#include "DoriZor.h"
#include "GameState.h"
#include "ScenarioFixture.h"
#include "Vector.h"

namespace {

const float PI = 3.14159265f;
// A crate with its centre at (0, 0.6, -2), and a fridge far away so the level is not solved.
const char* const CRATE_AT_0_MINUS_2 = "box:0:1\n-0.5 0 -2.5\nfridge:0:1\n10 0.79 10 0\n";

std::string playerRecord(float eyeX, float eyeZ, float atX, float atZ) {
    char line[160];
    snprintf(line, sizeof line, "player:0:1\n%g 1.1 %g %g 1.1 %g 0 1 0\n", eyeX, eyeZ, atX, atZ);
    return line;
}

class PushRuleScenarioTest : public ScenarioTest {
protected:
    CDoriZor* crate() { return objectOfKind<CDoriZor>(KIND_BOX, 1); }

    // Holds a walking key for a number of frames.
    void walk(HeldKey key, int frames) {
        driver->hold(key, true);
        driver->frames(frames);
        driver->hold(key, false);
        driver->frame();  // the collision puts the eye back after the last step
    }
    // Turns the view with the mouse by the given angle (positive to the right).
    void turnByMouse(float radians) {
        const int pixels = static_cast<int>(std::lround(radians * 1500.0f));
        const int moves = 8;
        for (int i = 0; i < moves; ++i) {
            driver->motion(400 + pixels / moves, 300);
            driver->frame();
        }
    }
    float heading() { return player().heading(); }

    // One game serves many cases: the player and the crate are put back between them.
    void placePlayer(float eyeX, float eyeZ, float atX, float atZ) {
        *player().eye = CVector(eyeX, 1.1f, eyeZ);
        *player().centre = CVector(atX, 1.1f, atZ);
    }
    void putCrateBack(CDoriZor* box) {
        box->moving = false;
        box->pos[0] = 0.0f;
        box->pos[1] = 0.6f;
        box->pos[2] = -2.0f;
        box->pts[0][0] = -0.5f;
        box->pts[1][0] = 0.0f;
        box->pts[2][0] = -2.5f;
        level().moveCount = 0;
    }
};

// The player strafes west into a crate, then turns to face it without touching a key; later it
// backs into it. Neither moves the crate; walking forward into it does.
TEST_F(PushRuleScenarioTest, TurningStrafingAndBackingIntoACrateNeverPushIt) {
    // Crate centre (-2, 0.6, 0); the player at the origin faces north (-z).
    writeLevel(1, playerRecord(0, 0, 0, -10) + "box:0:1\n-2.5 0 -0.5\nfridge:0:1\n10 0.79 10 0\n");
    startGame();
    CDoriZor* box = crate();
    ASSERT_NE(box, nullptr);

    walk(HELD_KEY_A, 40);  // strafe west until the crate stops the player
    EXPECT_NEAR(player().eye->x, -2.0f + 0.95f, 0.01f) << "held off by the crate";
    EXPECT_EQ(level().moveCount, 0) << "strafing into a crate pushes nothing";

    turnByMouse(-PI / 2.0f);  // turn left to face the crate, west
    EXPECT_NEAR(std::fabs(heading()), PI, 0.01f);
    driver->frames(20);
    EXPECT_EQ(level().moveCount, 0) << "turning to face a crate pushes nothing";
    EXPECT_FLOAT_EQ(box->pos[0], -2.0f);

    driver->key('e');  // face north, then east: the crate is behind the player
    driver->frames(20);
    driver->key('e');
    driver->frames(20);
    EXPECT_NEAR(heading(), 0.0f, 1e-6f);
    walk(HELD_KEY_S, 40);  // back into it
    EXPECT_NEAR(player().eye->x, -2.0f + 0.95f, 0.01f);
    EXPECT_EQ(level().moveCount, 0) << "backing into a crate pushes nothing";
    EXPECT_FLOAT_EQ(box->pos[0], -2.0f);

    driver->key('q');  // round to the west again, by keys
    driver->key('q');
    driver->frames(30);
    walk(HELD_KEY_W, 10);
    EXPECT_EQ(level().moveCount, 1) << "walking forward into it pushes it";
    driver->frames(20);
    EXPECT_NEAR(box->pos[0], -3.0f, 1e-4f);
    EXPECT_NEAR(box->pos[2], 0.0f, 1e-4f);
}

struct ApproachCase {
    float degreesOff;
    bool pushes;
};

// Walking forward into a crate from each of the four sides, facing 0, 25 and 40 degrees off the
// axis. The start is chosen so that the eye meets the crate's face in the middle.
TEST_F(PushRuleScenarioTest, ThePushRuleIsTheSameInAllFourDirections) {
    const float directions[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // north, east, south, west
    const char* const names[4] = {"north", "east", "south", "west"};
    const ApproachCase cases[] = {{0.0f, true}, {25.0f, true}, {-25.0f, true}, {40.0f, false}, {-40.0f, false}};
    writeLevel(1, playerRecord(5.0f, 5.0f, 5.0f, -5.0f) + CRATE_AT_0_MINUS_2);
    startGame();
    CDoriZor* box = crate();
    ASSERT_NE(box, nullptr);
    for (int d = 0; d < 4; ++d) {
        for (const ApproachCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "pushing " << names[d] << ", " << c.degreesOff << " degrees off");
            const float dx = directions[d][0], dz = directions[d][1];
            const float acrossX = -dz, acrossZ = dx;  // a quarter turn from the push direction
            const float angle = c.degreesOff * PI / 180.0f;
            const float facingX = dx * std::cos(angle) + acrossX * std::sin(angle);
            const float facingZ = dz * std::cos(angle) + acrossZ * std::sin(angle);
            // 1.6 behind the crate's centre, and off to the side by what walking to its face adds.
            const float across = -0.65f * std::tan(angle);
            const float eyeX = 0.0f - 1.6f * dx + across * acrossX;
            const float eyeZ = -2.0f - 1.6f * dz + across * acrossZ;
            putCrateBack(box);
            placePlayer(eyeX, eyeZ, eyeX + 10.0f * facingX, eyeZ + 10.0f * facingZ);

            driver->hold(HELD_KEY_W, true);
            const bool pushed = framesUntil([&] { return level().moveCount > 0; }, 40);
            driver->hold(HELD_KEY_W, false);
            driver->frames(15);
            EXPECT_EQ(c.pushes, pushed);
            EXPECT_EQ(c.pushes ? 1 : 0, level().moveCount);
            const float moved = c.pushes ? 1.0f : 0.0f;
            EXPECT_NEAR(box->pos[0], 0.0f + moved * dx, 1e-4f);
            EXPECT_NEAR(box->pos[2], -2.0f + moved * dz, 1e-4f);
        }
    }
}

// Q and E turn to the next grid axis on the left or right, whatever the heading, in about a
// fifth of a second, and end on it exactly.
TEST_F(PushRuleScenarioTest, QAndETurnToTheNextAxisExactly) {
    const float startDegrees[] = {0.0f, 10.0f, 44.0f, 90.0f, 91.0f, 135.0f, 179.9f, -100.0f, -0.3f};
    writeLevel(1, playerRecord(0.0f, 0.0f, 0.0f, -7.0f) + CRATE_AT_0_MINUS_2);
    startGame();
    for (float start : startDegrees) {
        for (unsigned char key : {'e', 'Q'}) {
            SCOPED_TRACE(testing::Message() << "from " << start << " degrees, key " << key);
            const float a = start * PI / 180.0f;
            placePlayer(0.0f, 0.0f, 7.0f * std::cos(a), 7.0f * std::sin(a));
            const float before = heading();
            driver->key(key);
            int frames = 0;
            while (player().keyTurning && frames < 100) {
                driver->frame();
                ++frames;
            }
            const int direction = (key == 'e') ? 1 : -1;
            // The next quarter beyond the start in the turn's direction (a start on an axis
            // turns a full quarter).
            const float quarters = before / (PI / 2.0f);
            const float expected = (direction > 0 ? std::floor(quarters + 0.01f) + 1.0f : std::ceil(quarters - 0.01f) - 1.0f) * (PI / 2.0f);
            const float viewX = player().centre->x - player().eye->x;
            const float viewZ = player().centre->z - player().eye->z;
            EXPECT_NEAR(viewX, 7.0f * std::round(std::cos(expected)), 1e-4f);
            EXPECT_NEAR(viewZ, 7.0f * std::round(std::sin(expected)), 1e-4f);
            EXPECT_TRUE(viewX == 0.0f || viewZ == 0.0f) << "exactly on an axis";
            EXPECT_LE(frames, 12) << "a quarter turn takes about a fifth of a second";
        }
    }
}

// A push takes ten steps of a fiftieth of a second at 10, 50 and 300 frames a second: from the
// last frame before the push to the first frame after it, 0.2 seconds within one step.
TEST_F(PushRuleScenarioTest, APushTakesTheSameTimeAtEveryFrameRate) {
    writeLevel(1, playerRecord(0.0f, -0.4f, 0.0f, -10.4f) + CRATE_AT_0_MINUS_2);
    startGame();
    CDoriZor* box = crate();
    ASSERT_NE(box, nullptr);
    for (double fps : {10.0, 50.0, 300.0}) {
        SCOPED_TRACE(testing::Message() << fps << " frames a second");
        putCrateBack(box);
        placePlayer(0.0f, -0.4f, 0.0f, -10.4f);
        driver->setFrameSeconds(1.0 / fps);
        driver->frames(3);  // the frame rate settles before the push
        driver->hold(HELD_KEY_W, true);
        int frames = 0;
        while (level().moveCount == 0 && frames < 2000) {
            driver->frame();
            ++frames;
        }
        driver->hold(HELD_KEY_W, false);
        ASSERT_EQ(level().moveCount, 1);
        int framesOfPush = 1;  // the frame that accepted the push
        while (box->moving && framesOfPush < 2000) {
            driver->frame();
            ++framesOfPush;
        }
        EXPECT_NEAR(framesOfPush / fps, 0.2, 0.02 + 1e-9);
        EXPECT_NEAR(box->pos[2], -3.0f, 1e-4f);
    }
}

}  // namespace
