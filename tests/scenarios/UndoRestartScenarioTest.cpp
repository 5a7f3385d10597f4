// Undo (U, Backspace) and restart (R) through the real key path: a push taken back leaves the
// world as a quick save made before it shows it, across several pushes and a crate put into a
// fridge, a restart is itself undone by U, nothing is taken back at a level's start or from
// a solved level, and the dead-end warning follows the crates.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "Clock.h"
#include "DoriZor.h"
#include "Fridge.h"
#include "GameState.h"
#include "LevelSelectScreen.h"
#include "PlayNotes.h"
#include "Progress.h"
#include "ScenarioFixture.h"
#include "UndoHistory.h"

namespace {

// A closed room x 0..4, z 0..6 on whole units, the player at (1.5, 5.5) looking north.
std::string room(const std::string& contents) {
    return "floor:0:1\n0 0 0 0 0 6 4 0 6 4 0 0\n"
           "wall:0:4\n0 0 0 4 0 0 4 2 0 0 2 0\n4 0 6 0 0 6 0 2 6 4 2 6\n"
           "0 0 6 0 0 0 0 2 0 0 2 6\n4 0 0 4 0 6 4 2 6 4 2 0\n"
           "player:0:1\n1.5 1.1 5.5 1.5 -1.4 2.5 0 1 0\n" +
           contents;
}

// Crate A on (1, 3) in front of the player and fridge 1 on (1, 1), open south, so that the
// second push north puts A into it; crate B and fridge 2 keep the level unsolved.
const std::string TWO_CRATES = room("box:0:2\n1 0 3\n3 0 3\nfridge:0:2\n1.5 0.79 1.5 0\n3.5 0.79 1.5 0\n");

class UndoRestartTest : public ScenarioTest {
protected:
    // The part of a quick save that undo must restore: moves, level, crates, doors, fridges
    // (the played time runs on and the eye is checked on its own).
    std::string quickSave() {
        driver->key(GAME_KEY_F8);
        std::ifstream in(folder.file("saves/autosave.sav"));
        std::string line, kept;
        for (int n = 0; std::getline(in, line); ++n) {
            if (n == 1) kept += "moves " + line.substr(line.find(' ') + 1) + "\n";
            else if (n >= 5) kept += line + "\n";
        }
        EXPECT_FALSE(kept.empty()) << "no quick save written";
        return kept;
    }

    // Walks north until the world has counted `moves` pushes, then lets the crate come to rest.
    void walkUntilMoves(int moves) {
        driver->hold(HELD_KEY_W, true);
        const bool pushed = framesUntil([&] { return level().moveCount == moves; }, 300);
        driver->hold(HELD_KEY_W, false);
        ASSERT_TRUE(pushed) << "push " << moves << " never happened";
        driver->frames(25);
    }

    CDoriZor* crate(int nth) { return objectOfKind<CDoriZor>(KIND_BOX, 1, nth); }
};

TEST_F(UndoRestartTest, UndoPutsTheWorldBackAsBeforeThePushAndThePlayerBehindTheCrate) {
    writeLevel(1, TWO_CRATES);
    for (unsigned char undoKey : {static_cast<unsigned char>('u'), static_cast<unsigned char>(8)}) {
        SCOPED_TRACE(undoKey == 8 ? "Backspace" : "U");
        startGame();
        const std::string before = quickSave();
        walkUntilMoves(1);
        ASSERT_NEAR(crate(0)->pos[2], 2.5f, 1e-3);
        ASSERT_NE(quickSave(), before);

        driver->key(undoKey);
        EXPECT_EQ(quickSave(), before);
        EXPECT_NEAR(crate(0)->pos[2], 3.5f, 1e-3);
        // The eye is back where the push began, just out of the crate's reach, still facing it.
        EXPECT_NEAR(player().eye->x, 1.5f, 0.05f);
        EXPECT_GT(player().eye->z, 3.5f + 0.95f);
        EXPECT_LT(player().eye->z, 3.5f + 1.2f);
        EXPECT_LT(player().centre->z, player().eye->z);

        driver->frames(30);
        EXPECT_EQ(level().moveCount, 0) << "standing where the push began pushes nothing again";
        EXPECT_NEAR(crate(0)->pos[2], 3.5f, 1e-3);
        driver.reset();
    }
}

TEST_F(UndoRestartTest, APushStillMovingIsFinishedAndTakenBack) {
    writeLevel(1, TWO_CRATES);
    startGame();
    const std::string before = quickSave();
    driver->hold(HELD_KEY_W, true);
    ASSERT_TRUE(framesUntil([&] { return level().moveCount == 1; }, 300));
    driver->hold(HELD_KEY_W, false);
    ASSERT_TRUE(crate(0)->moving);

    driver->key('u');
    EXPECT_FALSE(crate(0)->moving);
    driver->frames(20);
    EXPECT_FALSE(crate(0)->moving);
    EXPECT_EQ(quickSave(), before);
}

TEST_F(UndoRestartTest, UndoWalksBackAcrossPushesAndAFridgeToTheLevelStartAndNoFurther) {
    writeLevel(1, TWO_CRATES);
    startGame();
    CFridge* fridge = objectOfKind<CFridge>(KIND_FRIDGE, 1);
    const std::string start = quickSave();
    driver->key('u');
    EXPECT_EQ(quickSave(), start) << "nothing to take back at the start of a level";

    walkUntilMoves(1);
    const std::string afterOne = quickSave();
    walkUntilMoves(2);
    ASSERT_TRUE(crate(0)->satisfied && fridge->satisfied) << "the second push puts the crate into the fridge";
    EXPECT_EQ(level().levelMoveCount(), 2);

    driver->key('u');
    EXPECT_FALSE(fridge->satisfied);
    EXPECT_FALSE(crate(0)->satisfied);
    EXPECT_EQ(quickSave(), afterOne);
    EXPECT_EQ(level().levelMoveCount(), 1);
    driver->key('u');
    EXPECT_EQ(quickSave(), start);
    driver->key('u');
    EXPECT_EQ(quickSave(), start);
    EXPECT_EQ(level().moveCount, 0);
}

TEST_F(UndoRestartTest, RestartPutsTheLevelBackAndUndoTakesTheRestartBack) {
    writeLevel(1, TWO_CRATES);
    startGame();
    const std::string start = quickSave();
    walkUntilMoves(1);
    walkUntilMoves(2);
    const std::string solvedOne = quickSave();
    const float eyeBefore[3] = {player().eye->x, player().eye->y, player().eye->z};

    driver->key('r');
    EXPECT_EQ(quickSave(), start);
    EXPECT_FLOAT_EQ(player().eye->x, 1.5f);
    EXPECT_FLOAT_EQ(player().eye->z, 5.5f);
    EXPECT_FLOAT_EQ(player().centre->z, 2.5f);

    driver->key('u');
    EXPECT_EQ(quickSave(), solvedOne);
    EXPECT_FLOAT_EQ(player().eye->x, eyeBefore[0]);
    EXPECT_FLOAT_EQ(player().eye->z, eyeBefore[2]);
}

// Solving a level ends its history; a restart in the next level takes the player to that
// level's entrance (the compiler's "// start" note) and the moves back to those made before it.
TEST_F(UndoRestartTest, ASolvedLevelIsNotTakenBackAndTheNextRestartsAtItsEntrance) {
    writeLevel(1, room("box:0:1\n1 0 3\nfridge:0:1\n1.5 0.79 2.5 0\n"));
    writeLevel(2, "// Cold Crates level 2: Next Room\n// start 10.5 20.5\nbox:0:1\n10 0 23\n");
    startGame();
    walkUntilMoves(1);
    driver->frames(2);
    ASSERT_EQ(level().currentLevel, 2);
    CDoriZor* first = crate(0);

    driver->key('u');
    EXPECT_TRUE(first->satisfied) << "the solved level stays solved";
    EXPECT_EQ(level().moveCount, 1);
    EXPECT_EQ(level().levelMoveCount(), 0);

    driver->key('r');
    EXPECT_FLOAT_EQ(player().eye->x, 10.5f);
    EXPECT_FLOAT_EQ(player().eye->z, 20.5f);
    EXPECT_GT(player().centre->z, 20.5f) << "looking into the room, away from the entrance";
    EXPECT_EQ(level().moveCount, 1);
    EXPECT_TRUE(first->satisfied);
}

// Crate on (1, 2); the only fridge on (3, 5) is open north. Two pushes north take the crate to
// the north wall, where no fridge lies: the warning comes, and goes again with U.
TEST_F(UndoRestartTest, TheDeadEndWarningFollowsPushesUndoAndRestart) {
    writeLevel(1, room("box:0:1\n1 0 2\nfridge:0:1\n3.5 0.79 5.5 180\n"));
    startGame();
    driver->frame();
    EXPECT_FALSE(level().currentLevelIsDeadEnd());
    walkUntilMoves(1);
    EXPECT_FALSE(level().currentLevelIsDeadEnd()) << "on (1, 1) the crate can still go east";
    walkUntilMoves(2);
    EXPECT_TRUE(level().currentLevelIsDeadEnd()) << "against the north wall the crate is lost";

    driver->key('u');
    driver->frame();
    EXPECT_FALSE(level().currentLevelIsDeadEnd());
    driver->key('u');
    walkUntilMoves(1);
    walkUntilMoves(2);
    ASSERT_TRUE(level().currentLevelIsDeadEnd());
    driver->key('r');
    driver->frame();
    EXPECT_FALSE(level().currentLevelIsDeadEnd());
}

// F1 opens the keys panel over play; the next key only closes it.
TEST_F(UndoRestartTest, F1ShowsTheKeysUntilAnyKey) {
    writeLevel(1, TWO_CRATES);
    startGame();
    walkUntilMoves(1);
    driver->key(GAME_KEY_F1);
    EXPECT_TRUE(level().playNotes->keysShown);
    driver->frame();
    driver->key('u');
    EXPECT_FALSE(level().playNotes->keysShown);
    EXPECT_EQ(level().moveCount, 1) << "the key that closes the panel does nothing else";
    driver->key(GAME_KEY_F1);
    driver->key(GAME_KEY_F7);
    EXPECT_FALSE(level().playNotes->keysShown);
    EXPECT_EQ(theGame->state, STATE_PLAYING);
}

}  // namespace

namespace {

// The level list: after level 1 is solved it lists levels 1 and 2; level 2 started from it
// begins at its entrance with level 1 solved and the counters at 0, plays to its door, and
// its result goes into the progress file but not into the high-score list.
TEST_F(UndoRestartTest, ALevelStartedFromTheListPlaysToItsDoor) {
    writeLevel(1, "// Cold Crates level 1: Warm Up\n" + room("box:0:1\n1 0 3\nfridge:0:1\n1.5 0.79 2.5 0\n"
                                                          "door:0:1\n2 0 6 0 -90\n"));
    // Level 2 lies at z 10..16 like the room above, shifted; its entrance note at (1.5, 10.5)
    // looks south, so its crate on (1, 12) and fridge on (1, 14) open north lie straight ahead.
    writeLevel(2, "// Cold Crates level 2: Second Room\n// start 1.5 10.5\n"
                  "floor:0:1\n0 0 10 0 0 16 4 0 16 4 0 10\n"
                  "wall:0:4\n0 0 10 4 0 10 4 2 10 0 2 10\n4 0 16 0 0 16 0 2 16 4 2 16\n"
                  "0 0 16 0 0 10 0 2 10 0 2 16\n4 0 10 4 0 16 4 2 16 4 2 10\n"
                  "box:0:1\n1 0 12\nfridge:0:1\n1.5 0.79 14.5 180\n");
    startGame();
    walkUntilMoves(1);
    driver->frames(2);
    ASSERT_EQ(level().currentLevel, 2);
    driver->key(27);
    driver.reset();

    driver.reset(new FrameDriver());
    for (int i = 0; i < 2000 && !level().startMenu->menuActive; ++i) driver->frame();
    level().startMenu->highlight = 4;
    driver->key('\r');
    ASSERT_EQ(theGame->state, STATE_LEVEL_SELECT);
    CLevelSelectScreen& list = *level().levelSelectScreen;
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].title, "Warm Up");
    EXPECT_EQ(list.rows[0].bestMoves, 1);
    EXPECT_EQ(list.rows[1].title, "Second Room");
    EXPECT_EQ(list.rows[1].bestMoves, -1);
    EXPECT_EQ(list.highlight, 1);
    driver->frame();

    driver->key('\r');
    ASSERT_EQ(theGame->state, STATE_PLAYING);
    EXPECT_EQ(level().currentLevel, 2);
    EXPECT_EQ(level().moveCount, 0);
    EXPECT_FLOAT_EQ(player().eye->x, 1.5f);
    EXPECT_FLOAT_EQ(player().eye->z, 10.5f);
    EXPECT_TRUE(objectOfKind<CDoriZor>(KIND_BOX, 1)->satisfied) << "level 1 is solved";
    EXPECT_TRUE(objectOfKind<CFridge>(KIND_FRIDGE, 1)->satisfied);
    EXPECT_TRUE(objectOfKind<CDoriZor>(KIND_DOOR, 1)->satisfied) << "and its door unlocked";
    driver->frame();
    EXPECT_EQ(level().currentLevel, 2) << "the stored crates of level 1 do not solve level 2";

    sound.clear();
    driver->hold(HELD_KEY_W, true);
    ASSERT_TRUE(framesUntil([&] { return level().currentLevel == 3; }, 400)) << "level 2 was never solved";
    driver->hold(HELD_KEY_W, false);
    EXPECT_EQ(level().moveCount, 2);
    driver->frame();
    CProgress saved;
    saved.read();
    EXPECT_EQ(saved.bests[2].moves, 2);

    // Level 2 was the last: the finish panel, the clock stands still, and Enter goes on to
    // the high scores (no name entry for a game from the list), then to the start menu.
    EXPECT_TRUE(level().gameFinished());
    EXPECT_EQ(level().movesByLevel, (std::vector<int>{0, 2}));
    const time_t stoppedAt = level().levelStartTime;
    driver->advanceSeconds(3.0);
    driver->frames(2);
    EXPECT_EQ(level().finishSeconds, static_cast<int>(std::difftime(gameTimeNow(), level().levelStartTime)));
    EXPECT_NE(level().levelStartTime, stoppedAt - 100);
    driver->key('\r');
    EXPECT_EQ(theGame->state, STATE_HIGHSCORES) << "a game from the list enters no high score";
    driver->frame();
    driver->key('\r');
    EXPECT_EQ(theGame->state, STATE_START_MENU);
}

}  // namespace

namespace {

// The end of a new game: after the last fridge the clock stops under the finish panel, the HUD
// stays on the last level, and Enter leads to the name entry, the high scores and the start menu.
TEST_F(UndoRestartTest, TheLastLevelEndsInTheFinishPanelThenNameEntryHighScoresAndStartMenu) {
    writeLevel(1, room("box:0:1\n1 0 3\nfridge:0:1\n1.5 0.79 2.5 0\n"));
    startGame();
    walkUntilMoves(1);
    driver->frames(2);
    ASSERT_TRUE(level().gameFinished());
    EXPECT_EQ(level().movesByLevel, std::vector<int>{1});
    const int stopped = level().finishSeconds;
    ASSERT_GE(stopped, 0);
    driver->advanceSeconds(5.0);
    driver->frames(3);
    EXPECT_EQ(static_cast<int>(std::difftime(gameTimeNow(), level().levelStartTime)), stopped)
        << "the clock stands still after the last level";

    driver->key('u');
    driver->key('r');
    EXPECT_TRUE(level().gameFinished()) << "nothing to undo or restart after the end";
    driver->key('\r');
    ASSERT_EQ(theGame->state, STATE_ENTER_NAME);
    for (char c : std::string("Ada")) driver->key(static_cast<unsigned char>(c));
    driver->key('\r');  // from the name to OK
    driver->key('\r');
    EXPECT_EQ(theGame->state, STATE_HIGHSCORES);
    driver->frame();
    driver->key('\r');
    EXPECT_EQ(theGame->state, STATE_START_MENU);
}

}  // namespace
