// Pushing crates in a running game: a crate walked into while faced moves one unit, with
// one push sound, also when the player turns away; a crate pushed into a fridge goes in over
// twenty frames and solves its level in the next frame of play, and only in play.
#include <string>
#include <vector>

#include "DoriZor.h"
#include "Door.h"
#include "Fridge.h"
#include "GameState.h"
#include "ScenarioFixture.h"

namespace {

const std::string PUSH = "play pushBox from 0";
const std::string IN_FRIDGE = "play inFridge from 0";
const std::string LEVEL_DONE = "play levelDone from 0";

// A crate straight ahead of the player, centre (0, 0.6, -2).
const char* const CRATE_AHEAD = "box:0:1\n-0.5 0 -2.5\n";
// A fridge one unit behind that crate, open towards the player.
const char* const FRIDGE_BEHIND_CRATE = "fridge:0:1\n0 0.79 -3 0\n";

class CrateScenarioTest : public ScenarioTest {
protected:
    // Walks forward until the first push is accepted, then stops walking.
    void walkIntoCrate() {
        driver->hold(HELD_KEY_W, true);
        ASSERT_TRUE(framesUntil([&] { return level().moveCount == 1; }, 60)) << "the crate was never pushed";
        driver->hold(HELD_KEY_W, false);
    }
};

TEST_F(CrateScenarioTest, WalkingIntoACrateMovesItOneUnitInTenFrames) {
    writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + CRATE_AHEAD + "fridge:0:1\n10 0.79 10 0\n");
    for (bool turnAway : {false, true}) {
        SCOPED_TRACE(turnAway ? "turned away after the push" : "watching");
        startGame();
        CDoriZor* crate = objectOfKind<CDoriZor>(KIND_BOX, 1);
        ASSERT_NE(crate, nullptr);

        walkIntoCrate();
        // The push was accepted in the last frame's update and drawn once already.
        EXPECT_TRUE(crate->moving);
        EXPECT_NEAR(crate->pos[2], -2.1f, 1e-4);
        EXPECT_EQ(worldSounds(), std::vector<std::string>{PUSH});
        if (turnAway) {
            player().centre->z = player().eye->z + 10.0f;  // the crate is now behind the player
        }

        driver->frames(8);
        EXPECT_TRUE(crate->moving);
        driver->frame();
        EXPECT_FALSE(crate->moving);
        EXPECT_NEAR(crate->pos[2], -3.0f, 1e-4);
        EXPECT_NEAR(crate->pts[2][0], -3.5f, 1e-4);
        EXPECT_NEAR(crate->pos[0], 0.0f, 1e-4);
        EXPECT_NEAR(crate->pos[1], 0.6f, 1e-4);

        driver->frames(5);
        EXPECT_EQ(level().moveCount, 1) << "standing still counts no moves";
        EXPECT_EQ(worldSounds(), std::vector<std::string>{PUSH});
        EXPECT_EQ(level().currentLevel, 1);
        driver.reset();
    }
}

TEST_F(CrateScenarioTest, CrateGoesIntoTheFridgeAndSolvesItsLevel) {
    writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + CRATE_AHEAD + FRIDGE_BEHIND_CRATE +
                      "door:0:1\n-20.5 0 20 0 90\n");
    writeLevel(2, "box:0:1\n19.5 0 19.5\ndoor:0:1\n-20.5 0 30 0 90\n");
    startGame();
    CDoriZor* crate = objectOfKind<CDoriZor>(KIND_BOX, 1);
    CFridge* fridge = objectOfKind<CFridge>(KIND_FRIDGE, 1);
    CDoor* door1 = objectOfKind<CDoor>(KIND_DOOR, 1);
    CDoor* door2 = objectOfKind<CDoor>(KIND_DOOR, 2);
    ASSERT_TRUE(crate && fridge && door1 && door2);

    walkIntoCrate();
    EXPECT_TRUE(fridge->satisfied) << "the fridge is taken the moment the push starts";
    EXPECT_FALSE(crate->satisfied);

    driver->frames(18);  // 19 drawn frames of the crate's way
    EXPECT_TRUE(crate->moving);
    EXPECT_FALSE(crate->satisfied);
    EXPECT_TRUE(worldSounds().empty()) << "no push sound for a push into a fridge";

    driver->frame();  // the twentieth: the crate drops into place
    EXPECT_TRUE(crate->satisfied);
    EXPECT_FALSE(crate->moving);
    EXPECT_NEAR(crate->pos[1], 1.0f, 1e-4);
    EXPECT_NEAR(crate->pos[2], -3.0f, 1e-4);
    EXPECT_EQ(level().currentLevel, 1) << "solved only in the next frame";
    EXPECT_EQ(worldSounds(), std::vector<std::string>{IN_FRIDGE});

    driver->frame();
    EXPECT_EQ(level().currentLevel, 2);
    EXPECT_TRUE(door1->satisfied) << "the solved level's doors open";
    EXPECT_FALSE(door2->satisfied) << "the next level's doors stay shut";
    EXPECT_EQ(worldSounds(), (std::vector<std::string>{IN_FRIDGE, LEVEL_DONE}));
    EXPECT_EQ(level().moveCount, 1);
}

TEST_F(CrateScenarioTest, NothingIsSolvedOutsidePlay) {
    writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + CRATE_AHEAD + FRIDGE_BEHIND_CRATE);
    writeLevel(2, "box:0:1\n19.5 0 19.5\n");
    startGame();
    CDoriZor* crate = objectOfKind<CDoriZor>(KIND_BOX, 1);
    ASSERT_NE(crate, nullptr);

    walkIntoCrate();
    driver->key(27);  // into the in-game menu while the crate is on its way
    ASSERT_EQ(theGame->state, STATE_GAME_MENU);
    driver->frames(30);
    EXPECT_TRUE(crate->satisfied) << "the crate finishes behind the menu";
    EXPECT_EQ(level().currentLevel, 1);
    EXPECT_FALSE(level().levelDone);

    driver->key(27);  // back into play
    ASSERT_EQ(theGame->state, STATE_PLAYING);
    driver->frame();
    EXPECT_EQ(level().currentLevel, 2);
    EXPECT_EQ(worldSounds(), (std::vector<std::string>{IN_FRIDGE, LEVEL_DONE}));
}

}  // namespace
