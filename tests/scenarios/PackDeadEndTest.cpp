// The dead-end watch on the shipped pack in the real world: the room read out of the world's
// objects, the doorway cases (a crate along the entrance's wall, a crate on the last cell
// before the door) proven at once, a crate in the entrance's mouth that a fridge on that wall
// still takes left alone, and the search's answer for the level's start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "DeadEndWatch.h"
#include "DoriZor.h"
#include "FrameDriver.h"
#include "GLTestContext.h"
#include "Game.h"
#include "GameState.h"
#include "Level.h"
#include "Player.h"
#include "StartMenu.h"
#include "TempDir.h"

namespace {

class PackDeadEndTest : public GLContextTest {
protected:
    // The pack's data linked into a folder of the test's own, so that what the game writes
    // (progress.lst when a level is solved) never lands in the build's game folder.
    std::unique_ptr<TempDir> folder;
    std::unique_ptr<FrameDriver> driver;

    void SetUp() override {
        GLContextTest::SetUp();
        const std::string game = COLDCRATES_GAME_DIR;
        if (access((game + "/maps/level14.s3d").c_str(), R_OK) != 0) GTEST_SKIP() << "no level pack in " << game;
        folder.reset(new TempDir(true));
        for (const char* sub : {"maps", "textures", "sounds", "lightmaps"})
            ASSERT_EQ(symlink((game + "/" + sub).c_str(), folder->file(sub).c_str()), 0) << sub;
        folder->makeFolder("saves");
        driver.reset(new FrameDriver());
        for (int i = 0; i < 2000 && !theGame->level->startMenu->menuActive; ++i) driver->frame();
        driver->key('\r');
        ASSERT_EQ(theGame->state, STATE_PLAYING);
    }
    void TearDown() override {
        driver.reset();
        folder.reset();
        GLContextTest::TearDown();
    }

    CLevel& level() { return *theGame->level; }

    // Starts at a level, the player at its entrance, and lets the watch read it.
    void playLevel(int number) {
        level().newGameAtLevel(number);
        float view[9];
        ASSERT_TRUE(level().levelStartView(number, view));
        CPlayer& p = *theGame->player;
        p.eye->x = view[0], p.eye->y = view[1], p.eye->z = view[2];
        p.centre->x = view[3], p.centre->y = view[4], p.centre->z = view[5];
        driver->frame();
    }

    CDoriZor* crate(int number, int nth = 0) {
        for (CObject* o : level().objects)
            if (o->kind == KIND_BOX && o->stage == number && nth-- == 0) return static_cast<CDoriZor*>(o);
        return nullptr;
    }

    // Moves a crate by whole cells, as pushes would have left it.
    static void shift(CDoriZor* c, int dx, int dz) {
        c->pos[0] += static_cast<float>(dx), c->pos[2] += static_cast<float>(dz);
        for (int k = 0; k < 4; ++k) c->pts[0][k] += static_cast<float>(dx), c->pts[2][k] += static_cast<float>(dz);
    }

    // Moves the player to the centre of a world cell.
    void standAt(float x, float z) {
        CPlayer& p = *theGame->player;
        const float dx = x - p.eye->x, dz = z - p.eye->z;
        p.eye->x += dx, p.eye->z += dz, p.centre->x += dx, p.centre->z += dz;
    }
};

// Level 2: the crate starts on column 4, row 3 (the entrance is column 3 of row 0).
TEST_F(PackDeadEndTest, LevelTwoACrateAlongTheEntrancesWallIsLostAtOnce) {
    playLevel(2);
    EXPECT_FALSE(level().currentLevelIsDeadEnd());
    ASSERT_TRUE(level().deadEndWatch->waitForSearch(30));
    EXPECT_EQ(level().deadEndWatch->pushesLeft(), 3);
    shift(crate(2), 1, -2);  // column 5, row 1: against the north wall, away from the entrance
    EXPECT_TRUE(level().currentLevelIsDeadEnd()) << "the quick rules prove it on the first check";
}

// Level 3: the crate starts on column 4, row 2; the door is column 4 of row 6.
TEST_F(PackDeadEndTest, LevelThreeACrateOnTheLastCellBeforeTheDoorIsLostAtOnce) {
    playLevel(3);
    EXPECT_FALSE(level().currentLevelIsDeadEnd());
    shift(crate(3), 0, 3);
    EXPECT_TRUE(level().currentLevelIsDeadEnd());
}

// Level 14 ("Split Up"): the entrance is column 5 of row 0 and a fridge open west stands at column 6 of
// row 1, so a crate in the entrance's mouth (column 5, row 1) goes east into it. The first
// crate starts on column 3, row 5.
TEST_F(PackDeadEndTest, SplitUpACrateInTheEntrancesMouthThatAFridgeTakesIsNotLost) {
    playLevel(14);
    CDoriZor* c = crate(14);
    ASSERT_NE(c, nullptr);
    const float entranceX = theGame->player->eye->x, entranceZ = theGame->player->eye->z;
    shift(c, 2, -4);
    standAt(entranceX - 1.0f, entranceZ + 1.0f);  // column 4, row 1: in the room, west of the crate
    driver->frame();
    EXPECT_FALSE(level().currentLevelIsDeadEnd());
    ASSERT_TRUE(level().deadEndWatch->waitForSearch(30));
    EXPECT_FALSE(level().currentLevelIsDeadEnd());
    EXPECT_GT(level().deadEndWatch->pushesLeft(), 0);
    const SPushHint hint = level().deadEndWatch->hint();
    ASSERT_EQ(hint.status, SPushHint::HINT_PUSH);
}

// The search's answer belongs to the position it was started for: once the crates have
// moved, the old answer is gone at once and the new one comes for the new position.
TEST_F(PackDeadEndTest, TheSearchsAnswerAppliesOnlyToItsOwnPosition) {
    playLevel(2);
    ASSERT_TRUE(level().deadEndWatch->waitForSearch(30));
    ASSERT_EQ(level().deadEndWatch->pushesLeft(), 3);
    shift(crate(2), -2, 0);  // column 2, row 3: one push north, then four east into the fridge
    driver->frame();
    const int justAfter = level().deadEndWatch->pushesLeft();
    EXPECT_TRUE(justAfter == -1 || justAfter == 5) << justAfter;
    ASSERT_TRUE(level().deadEndWatch->waitForSearch(30));
    EXPECT_EQ(level().deadEndWatch->pushesLeft(), 5);
}

// Level 8 ("Two Cold Ones") holds two crates and needs 7 pushes: H walks to each push and W makes it, in turn,
// through the real key dispatch, until the level is solved in exactly those 7 pushes.
TEST_F(PackDeadEndTest, HAndWInTurnStoreBothCratesOfTwoColdOnesInTheFewestPushes) {
    driver->useSteps();
    playLevel(8);
    const int before = level().moveCount;
    auto settled = [&] {
        for (const CObject* o : level().objects)
            if (o->kind == KIND_BOX && static_cast<const CDoriZor*>(o)->moving) return false;
        return !theGame->stepMover.busy() && !theGame->player->keyTurning;
    };
    for (int push = 0; push < 12 && level().currentLevel == 8; ++push) {
        driver->key('h');
        for (int i = 0; i < 2000 && !(settled() && level().deadEndWatch->pushesLeft() >= 0); ++i) driver->frame();
        driver->frames(3);
        for (int i = 0; i < 2000 && !settled(); ++i) driver->frame();
        driver->key('w');
        driver->frames(3);
        for (int i = 0; i < 2000 && !settled(); ++i) driver->frame();
    }
    EXPECT_EQ(level().currentLevel, 9) << "the level is solved";
    EXPECT_EQ(level().moveCount - before, 7);
}

}  // namespace
