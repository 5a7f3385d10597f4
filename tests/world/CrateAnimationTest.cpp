// The crate's push animation: an ordinary push moves it one unit in ten drawn frames with one
// push sound; a push into a fridge takes twenty frames, plays the fridge sound once at the end
// and only then counts the crate as in place. The animation runs even when the crate is not seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DoriZor.h"
#include "GLTestContext.h"
#include "Player.h"
#include "RecordingSound.h"
#include "WorldTestCamera.h"

namespace {

class CrateAnimationTest : public GLContextTest {
protected:
    // The player stands at the origin looking along -z, so crates at negative z are in view
    // and crates behind the player are not.
    CPlayer viewer{0.0f, 1.1f, 0.0f, 0.0f, 1.1f, -10.0f, 0.0f, 1.0f, 0.0f};
    RecordingSoundService sound;

    void SetUp() override {
        GLContextTest::SetUp();
        placeCamera(viewer);
    }

    // Each frame: one animation step, then the crate is drawn (which moves nothing).
    void drawFrames(CDoriZor& crate, int frames) {
        for (int i = 0; i < frames; ++i) {
            crate.advancePushSteps(1);
            crate.draw(&viewer, nullptr, nullptr);
        }
    }

    // Starts a push as the push test does.
    static void startPush(CDoriZor& crate, float sx, float sz, int fridgeIndex) {
        crate.moving = true;
        crate.frame = 0;
        crate.step[0] = sx;
        crate.step[1] = 0.0f;
        crate.step[2] = sz;
        crate.target = fridgeIndex;
        if (fridgeIndex != -1) {
            crate.lifted = false;
            crate.step[1] = 0.05f;
        }
    }
};

struct PushCase {
    const char* name;
    float cornerZ;  // -5: in front of the player; 5: behind, out of view
    float sx, sz;
};

TEST_F(CrateAnimationTest, OrdinaryPushMovesOneUnitInTenFramesWithOnePushSound) {
    const PushCase cases[] = {
        {"+x in view", -5.0f, 0.1f, 0.0f},
        {"-x in view", -5.0f, -0.1f, 0.0f},
        {"+z in view", -5.0f, 0.0f, 0.1f},
        {"-z in view", -5.0f, 0.0f, -0.1f},
        {"+x out of view", 5.0f, 0.1f, 0.0f},
        {"-z out of view", 5.0f, 0.0f, -0.1f},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        sound.commands.clear();
        CDoriZor crate(-0.5f, 0.0f, c.cornerZ, -1, 1);
        startPush(crate, c.sx, c.sz, -1);

        drawFrames(crate, 1);
        EXPECT_EQ(sound.commands, std::vector<std::string>{"play pushBox from 0"});

        drawFrames(crate, 8);
        EXPECT_TRUE(crate.moving) << "still moving after nine frames";

        drawFrames(crate, 1);
        EXPECT_FALSE(crate.moving);
        EXPECT_NEAR(crate.pos[0], 0.0f + 10 * c.sx, 1e-4);
        EXPECT_NEAR(crate.pos[1], 0.6f, 1e-4);
        EXPECT_NEAR(crate.pos[2], c.cornerZ + 0.5f + 10 * c.sz, 1e-4);
        EXPECT_NEAR(crate.pts[0][0], -0.5f + 10 * c.sx, 1e-4);
        EXPECT_NEAR(crate.pts[2][0], c.cornerZ + 10 * c.sz, 1e-4);
        EXPECT_FALSE(crate.satisfied) << "an ordinary push never puts a crate in place";

        drawFrames(crate, 5);
        EXPECT_NEAR(crate.pos[0], 0.0f + 10 * c.sx, 1e-4) << "a crate at rest stays put";
        EXPECT_EQ(sound.commands.size(), 1u) << "exactly one push sound";
    }
}

TEST_F(CrateAnimationTest, PushIntoFridgeRisesSlidesAndDropsInTwentyFrames) {
    for (float cornerZ : {-5.0f, 5.0f}) {
        SCOPED_TRACE(cornerZ < 0 ? "in view" : "out of view");
        sound.commands.clear();
        CDoriZor crate(-0.5f, 0.0f, cornerZ, -1, 1);
        startPush(crate, 0.0f, -0.1f, 7);

        drawFrames(crate, 10);
        EXPECT_TRUE(crate.moving);
        EXPECT_TRUE(crate.lifted) << "rising is over after ten frames";
        EXPECT_NEAR(crate.pos[1], 1.1f, 1e-4) << "risen by 0.5";
        EXPECT_NEAR(crate.pos[2], cornerZ + 0.5f, 1e-4) << "no sideways move while rising";

        drawFrames(crate, 9);
        EXPECT_TRUE(crate.moving);
        EXPECT_FALSE(crate.satisfied) << "not in place before the last frame";
        EXPECT_TRUE(sound.commands.empty()) << "no push sound, no fridge sound yet";

        drawFrames(crate, 1);
        EXPECT_FALSE(crate.moving);
        EXPECT_TRUE(crate.satisfied);
        EXPECT_EQ(crate.target, -1);
        EXPECT_EQ(sound.commands, std::vector<std::string>{"play inFridge from 0"});
        EXPECT_NEAR(crate.pos[1], 1.0f, 1e-4) << "ends 0.4 above its start";
        EXPECT_NEAR(crate.pts[1][0], 0.4f, 1e-4);
        EXPECT_NEAR(crate.pos[2], cornerZ - 0.5f, 1e-4) << "one unit into the fridge";
        EXPECT_NEAR(crate.pos[0], 0.0f, 1e-4);

        drawFrames(crate, 3);
        EXPECT_EQ(sound.commands.size(), 1u);
        EXPECT_NEAR(crate.pos[1], 1.0f, 1e-4);
    }
}

}  // namespace
