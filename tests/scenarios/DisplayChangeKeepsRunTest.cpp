// A display-mode change in the middle of a run keeps the run itself, not only the crates and
// the camera: the pushes that U and Y take back and put again, the pushes and steps of each
// level solved (and the best of the level being played), the stopped clock of a finished
// game, and that a game started from the level list enters no high score.
#include <algorithm>
#include <string>
#include <vector>

#include "Callbacks.h"
#include "Door.h"
#include "DoriZor.h"
#include "GameState.h"
#include "LevelSelectScreen.h"
#include "Progress.h"
#include "ScenarioFixture.h"
#include "UndoHistory.h"

namespace {

const char* const OTHER_MODE = "800x600:32@60";

// A closed room x 0..4, z from `south` to `south` + 6, with the player on (1.5, south + 5.5)
// looking north at a crate on (1, south + 3) and, when asked, a fridge on (1, south + 1) open
// south that the second push north fills.
std::string northRoom(const std::string& contents) {
    return "floor:0:1\n0 0 0 0 0 6 4 0 6 4 0 0\n"
           "wall:0:4\n0 0 0 4 0 0 4 2 0 0 2 0\n4 0 6 0 0 6 0 2 6 4 2 6\n"
           "0 0 6 0 0 0 0 2 0 0 2 6\n4 0 0 4 0 6 4 2 6 4 2 0\n"
           "player:0:1\n1.5 1.1 5.5 1.5 -1.4 2.5 0 1 0\n" +
           contents;
}

// Level `number` (2 or more): a room x 0..4, z from 10 * (number - 1) on, entered at its north
// end looking south at a crate that one push puts into the fridge behind it.
std::string southRoom(int number) {
    const std::string n = std::to_string(number);
    const std::string s = std::to_string(10 * (number - 1)), e = std::to_string(10 * (number - 1) + 6);
    return "// Cold Crates level " + n + ": Room " + n + "\n// start 1.5 " + s + ".5\n" +
           "floor:0:1\n0 0 " + s + " 0 0 " + e + " 4 0 " + e + " 4 0 " + s + "\n" +
           "wall:0:4\n0 0 " + s + " 4 0 " + s + " 4 2 " + s + " 0 2 " + s + "\n" +
           "4 0 " + e + " 0 0 " + e + " 0 2 " + e + " 4 2 " + e + "\n" +
           "0 0 " + e + " 0 0 " + s + " 0 2 " + s + " 0 2 " + e + "\n" +
           "4 0 " + s + " 4 0 " + e + " 4 2 " + e + " 4 2 " + s + "\n" +
           "box:0:1\n1 0 " + std::to_string(10 * (number - 1) + 3) + "\n" +
           "fridge:0:1\n1.5 0.79 " + std::to_string(10 * (number - 1) + 4) + ".5 180\n";
}

class DisplayChangeKeepsRunTest : public ScenarioTest {
protected:
    // Replaces the game for another display mode, as the options screen does; the new game
    // opens in the in-game menu.
    void remakeForOtherMode() {
        sound.clear();
        recreateGame(OTHER_MODE, false);
        ASSERT_NE(std::find(sound.commands.begin(), sound.commands.end(), "open sounds/door.wav alias mydoor"),
                  sound.commands.end())
            << "the game was not made anew";
        ASSERT_EQ(theGame->state, STATE_GAME_MENU);
    }
    // The same, and back into play from the menu.
    void changeDisplayMode() {
        remakeForOtherMode();
        driver->frame();
        driver->key(27);
        ASSERT_EQ(theGame->state, STATE_PLAYING);
    }

    // Walks forward until the world has counted `moves` pushes, then lets the crate settle.
    void walkUntilMoves(int moves) {
        driver->hold(HELD_KEY_W, true);
        const bool pushed = framesUntil([&] { return level().moveCount == moves; }, 400);
        driver->hold(HELD_KEY_W, false);
        ASSERT_TRUE(pushed) << "push " << moves << " never happened";
        driver->frames(25);
    }

    // Solves the current one-push level and goes to the next level's entrance (R there puts
    // the player at the start of the level now current).
    void solveAndGoOn(int moves) {
        const int solving = level().currentLevel;
        walkUntilMoves(moves);
        ASSERT_TRUE(framesUntil([&] { return level().currentLevel == solving + 1; }, 50));
        if (!level().gameFinished()) driver->key('r');
    }

    CDoriZor* crate(int stage, int nth = 0) { return objectOfKind<CDoriZor>(KIND_BOX, stage, nth); }
};

TEST_F(DisplayChangeKeepsRunTest, PushesTakenBackAndPutAgainSurviveTheChange) {
    writeLevel(1, northRoom("box:0:2\n1 0 3\n3 0 3\nfridge:0:2\n1.5 0.79 1.5 0\n3.5 0.79 1.5 0\n"));
    startGame();
    walkUntilMoves(1);
    walkUntilMoves(2);
    ASSERT_TRUE(crate(1)->satisfied) << "the second push puts the crate into the fridge";
    driver->key('u');
    ASSERT_EQ(level().moveCount, 1);
    ASSERT_NEAR(crate(1)->pos[2], 2.5f, 1e-3);

    changeDisplayMode();

    // Y puts the push into the fridge back, U twice takes both pushes back.
    driver->key('y');
    EXPECT_EQ(level().moveCount, 2);
    EXPECT_TRUE(crate(1)->satisfied);
    driver->key('u');
    driver->key('u');
    EXPECT_EQ(level().moveCount, 0);
    EXPECT_NEAR(crate(1)->pos[2], 3.5f, 1e-3) << "the first push is taken back too";
    EXPECT_FALSE(crate(1)->satisfied);
    driver->key('u');
    EXPECT_EQ(level().moveCount, 0) << "nothing from before the level's start";

    // A restart after the change is itself taken back.
    walkUntilMoves(1);
    driver->key('r');
    EXPECT_EQ(level().moveCount, 0);
    driver->key('u');
    EXPECT_EQ(level().moveCount, 1);
}

TEST_F(DisplayChangeKeepsRunTest, ThePushesOfEachLevelAndTheStoppedClockSurviveTheChange) {
    writeLevel(1, northRoom("box:0:1\n1 0 3\nfridge:0:1\n1.5 0.79 2.5 0\n"));
    writeLevel(2, southRoom(2));
    writeLevel(3, southRoom(3));
    startGame();
    solveAndGoOn(1);
    solveAndGoOn(2);
    ASSERT_EQ(level().currentLevel, 3);
    ASSERT_EQ(level().movesByLevel, (std::vector<int>{1, 1}));
    const std::vector<int> stepsBefore = level().stepsByLevel;
    ASSERT_EQ(stepsBefore.size(), 2u);

    changeDisplayMode();
    EXPECT_EQ(level().movesByLevel, (std::vector<int>{1, 1}));
    EXPECT_EQ(level().stepsByLevel, stepsBefore);
    EXPECT_EQ(level().levelMoveCount(), 0);

    solveAndGoOn(3);
    ASSERT_TRUE(level().gameFinished());
    EXPECT_EQ(level().movesByLevel, (std::vector<int>{1, 1, 1})) << "the finish panel's pushes per level";
    CProgress progress;
    progress.read();
    EXPECT_EQ(progress.bests[3].moves, 1) << "the level played across the change counts as a best";

    // Under the finish panel the clock stands still, across a change as before it.
    const int stopped = level().finishSeconds;
    ASSERT_GE(stopped, 0);
    driver->advanceSeconds(3.0);
    changeDisplayMode();
    EXPECT_TRUE(level().gameFinished());
    EXPECT_EQ(level().finishSeconds, stopped);
    driver->advanceSeconds(3.0);
    driver->frames(2);
    EXPECT_EQ(level().finishSeconds, stopped) << "the time the clock stands at";
    EXPECT_EQ(level().movesByLevel, (std::vector<int>{1, 1, 1}));
}

TEST_F(DisplayChangeKeepsRunTest, AGameFromTheLevelListStillEntersNoHighScoreAfterTheChange) {
    writeLevel(1, northRoom("box:0:1\n1 0 3\nfridge:0:1\n1.5 0.79 2.5 0\n"));
    writeLevel(2, southRoom(2));
    startGame();
    solveAndGoOn(1);  // level 2 is now open in the list
    driver->key(27);
    driver.reset();

    driver.reset(new FrameDriver());
    for (int i = 0; i < 2000 && !level().startMenu->menuActive; ++i) driver->frame();
    level().startMenu->highlight = 4;
    driver->key('\r');
    ASSERT_EQ(theGame->state, STATE_LEVEL_SELECT);
    level().levelSelectScreen->highlight = 1;
    driver->frame();
    driver->key('\r');
    ASSERT_EQ(theGame->state, STATE_PLAYING);
    ASSERT_EQ(level().currentLevel, 2);

    changeDisplayMode();
    EXPECT_TRUE(crate(1)->satisfied) << "the level before the chosen one stays solved";
    walkUntilMoves(1);
    ASSERT_TRUE(framesUntil([&] { return level().gameFinished(); }, 50));
    driver->key('\r');
    EXPECT_EQ(theGame->state, STATE_HIGHSCORES) << "a game from the list enters no high score";
}

TEST_F(DisplayChangeKeepsRunTest, ADoorHalfOpenSwingsOnFromWhereItWas) {
    writeLevel(1, northRoom("box:0:1\n1 0 3\ndoor:0:1\n2.5 0 1 0 90\n"));
    startGame();
    CDoor* door = objectOfKind<CDoor>(KIND_DOOR, 1);
    door->opening = true;  // as its solved level's door does when the player comes near
    driver->frames(5);
    ASSERT_TRUE(door->opening);
    const CDoor before = *door;
    ASSERT_GT(before.leafAngle, 0.0f);
    ASSERT_LT(before.leafAngle, before.openAngle);

    remakeForOtherMode();
    door = objectOfKind<CDoor>(KIND_DOOR, 1);
    EXPECT_TRUE(door->opening);
    EXPECT_FLOAT_EQ(door->leafAngle, before.leafAngle);
    for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(door->pos[axis], before.pos[axis]) << "axis " << axis;
    EXPECT_FLOAT_EQ(door->halfX, before.halfX);
    EXPECT_FLOAT_EQ(door->halfZ, before.halfZ);
    driver->key(27);
    ASSERT_TRUE(framesUntil([&] { return door->leafAngle == door->openAngle; }, 100)) << "the swing goes on";
}

// Level files changed between the two windows: what still matches is taken over, but pushes
// recorded against the old files are not put into the new world.
TEST_F(DisplayChangeKeepsRunTest, LevelFilesChangedMeanwhileForgetThePushesToTakeBack) {
    writeLevel(1, northRoom("box:0:2\n1 0 3\n3 0 3\nfridge:0:2\n1.5 0.79 1.5 0\n3.5 0.79 1.5 0\n"));
    startGame();
    walkUntilMoves(1);
    writeLevel(1, northRoom("box:0:1\n1 0 3\nfridge:0:1\n1.5 0.79 1.5 0\n"));

    testing::internal::CaptureStderr();
    changeDisplayMode();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("the pushes cannot be taken back"), std::string::npos) << messages;
    EXPECT_EQ(level().moveCount, 1);
    EXPECT_NEAR(crate(1)->pos[2], 2.5f, 1e-3) << "the crate that is still there stays where it was pushed";
    driver->key('u');
    EXPECT_EQ(level().moveCount, 1) << "nothing to take back in the new world";
    driver->frames(3);
}

}  // namespace
