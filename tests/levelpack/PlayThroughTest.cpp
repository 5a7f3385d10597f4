// A play-through of the shipped pack in the real game, in step movement: the solver's shortest
// solution becomes taps sent through the game's keyboard callbacks (W/A/S/D for each cell of
// the walk to a push, Q/E quarter turns to face it, W for the push), frame by frame, until each
// level is solved and its door lets the player on to the next. This is where the grid rules of the
// solver meet the game's collision and push code. The pack is played in slices of consecutive
// levels, each slice a game of its own, so that ctest can run them side by side. Each level's
// play, kept as its replay, is then watched: its events, handed to the game through the same
// door, solve the level again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "DoriZor.h"
#include "FrameDriver.h"
#include "GLTestContext.h"
#include "Game.h"
#include "GameState.h"
#include "Level.h"
#include "LevelChecker.h"
#include "LevelCompiler.h"
#include "LevelFixtures.h"
#include "Object.h"
#include "ObjectKind.h"
#include "Player.h"
#include "PushSolver.h"
#include "RecordingSound.h"
#include "ReplayStore.h"
#include "StartMenu.h"
#include "StepMover.h"
#include "TempDir.h"
#include "Vector.h"

namespace {

const int PLAY_SLICES = 6;

std::vector<CLevelSource> shippedPack()
{
    std::vector<CLevelSource> pack;
    CDiagnostics diag;
    for (const std::string& f : shippedPackFiles()) {
        CLevelSource src;
        src.load(f, diag);
        pack.push_back(src);
    }
    return pack;
}

class PlayThrough : public GLContextTest, public ::testing::WithParamInterface<int> {
protected:
    TempDir folder{true};
    RecordingSoundService sound;
    std::unique_ptr<FrameDriver> driver;
    std::string keys;  // every key tapped in the current level, in order

    CPlayer& player() { return *theGame->player; }
    CLevel& level() { return *theGame->level; }

    bool anyCrateMoving()
    {
        for (CObject* o : level().objects) {
            if (o->kind == KIND_BOX && static_cast<CDoriZor*>(o)->moving) {
                return true;
            }
        }
        return false;
    }

    // One tap through the keyboard callbacks, then frames until the step, turn or push it
    // started has ended.
    bool tap(char key)
    {
        keys.push_back(key);
        driver->key(static_cast<unsigned char>(key));
        for (int i = 0; i < 200; ++i) {
            driver->frame();
            if (!theGame->stepMover.busy() && !player().keyTurning && !anyCrateMoving()) {
                return true;
            }
        }
        return false;
    }

    // The walking key that steps towards d from the heading faced: W, D, S, A for the
    // quarter turns to the right of it. Walking never turns the body.
    static char walkingKey(Direction facing, Direction d) { return "wdsa"[(d - facing + 4) % 4]; }

    // One cell towards d, by a tap.
    bool stepTowards(Direction d)
    {
        int x = 0, z = 0;
        CStepMover::cellOf(player(), x, z);
        if (!tap(walkingKey(CStepMover::facing(player()), d))) {
            return false;
        }
        int nx = 0, nz = 0;
        CStepMover::cellOf(player(), nx, nz);
        return nx == x + directionDx(d) && nz == z + directionDz(d);
    }

    // Quarter turns with E (right) and Q (left) to face d, then W: one push.
    bool pushTowards(Direction d)
    {
        const int right = (d - CStepMover::facing(player()) + 4) % 4;
        if (right == 3) {
            tap('q');
        } else {
            for (int i = 0; i < right; ++i) {
                tap('e');
            }
        }
        if (CStepMover::facing(player()) != d) {
            return false;
        }
        const int pushes = level().moveCount;
        return tap('w') && level().moveCount == pushes + 1;
    }

    static Direction directionOf(char step)
    {
        return step == 'n' ? DIR_NORTH : step == 'e' ? DIR_EAST : step == 's' ? DIR_SOUTH : DIR_WEST;
    }
};

TEST_P(PlayThrough, TheSolversPushesSolveEveryLevelOfThePackInTheRealGame)
{
    const std::vector<CLevelSource> whole = shippedPack();
    ASSERT_GE(whole.size(), static_cast<size_t>(PLAY_SLICES));
    // This slice's levels as a game of their own: the first starts at its entrance.
    const SPackSlice slice = packSlice(GetParam(), PLAY_SLICES, whole.size());
    const std::vector<CLevelSource> pack(whole.begin() + static_cast<long>(slice.first),
                                         whole.begin() + static_cast<long>(slice.end));
    const size_t levelsPlayed = pack.size();
    CDiagnostics diag;
    CLevelChecker::checkPack(pack, diag);
    ASSERT_FALSE(diag.hasErrors());
    const std::vector<SCompiledLevel> compiled = CLevelCompiler::compile(pack);
    folder.makeFolder("maps");
    folder.makeFolder("saves");
    ASSERT_TRUE(CLevelCompiler::writePack(compiled, folder.file("maps"), diag));

    driver.reset(new FrameDriver());
    // The play-through checks rules, not pictures: a small view draws the same scene, with the
    // same culling, at a fraction of the software renderer's cost per frame.
    theGame->reshape(160, 120);
    for (int i = 0; i < 2000 && !theGame->level->startMenu->menuActive; ++i) {
        driver->frame();
    }
    ASSERT_TRUE(theGame->level->startMenu->menuActive);
    driver->key('\r');
    ASSERT_EQ(theGame->state, STATE_PLAYING);
    ASSERT_EQ(level().levelCount, static_cast<int>(pack.size()));
    // The game's loader made one object per crate, fridge and door of each level.
    for (size_t n = 0; n < pack.size(); ++n) {
        const CPushPuzzle puzzle = CPushPuzzle::fromSource(pack[n]);
        int crates = 0, fridges = 0, doors = 0;
        for (CObject* o : level().objects) {
            if (o->stage == static_cast<int>(n) + 1) {
                crates += o->kind == KIND_BOX;
                fridges += o->kind == KIND_FRIDGE;
                doors += o->kind == KIND_DOOR;
            }
        }
        EXPECT_EQ(crates, static_cast<int>(puzzle.start.crates.size())) << "level " << n + 1;
        EXPECT_EQ(fridges, static_cast<int>(puzzle.fridges.size())) << "level " << n + 1;
        int doorsInSource = 0;
        for (const std::string& row : pack[n].rows) {
            doorsInSource += static_cast<int>(std::count(row.begin(), row.end(), 'D'));
        }
        EXPECT_EQ(doors, doorsInSource) << "level " << n + 1;
    }

    // Step movement, the game's default. A step or push takes the same time at any frame rate;
    // long frames (a step in one) keep the software renderer's work small.
    driver->useSteps(true);
    driver->setFrameSeconds(0.16);
    int pushesSoFar = 0;
    for (size_t n = 0; n < levelsPlayed; ++n) {
        SCOPED_TRACE("level " + std::to_string(slice.first + n + 1) + " \"" + pack[n].title + "\"");
        const CPushPuzzle puzzle = CPushPuzzle::fromSource(pack[n]);
        const SSolveResult solution = CPushSolver(puzzle).solve();
        ASSERT_EQ(solution.status, SSolveResult::SOLVED);
        const int ox = compiled[n].originX;
        const int oz = compiled[n].originZ;
        auto worldCell = [&](int cell, int& x, int& z) {
            x = ox + puzzle.colOf(cell);
            z = oz + puzzle.rowOf(cell);
        };

        // The player starts on the start cell (first level) or has walked in at the entrance.
        SPuzzleState state = puzzle.start;
        int x = 0, z = 0, sx = 0, sz = 0;
        CStepMover::cellOf(player(), x, z);
        worldCell(state.player, sx, sz);
        ASSERT_EQ(x, sx);
        ASSERT_EQ(z, sz);
        ASSERT_EQ(level().currentLevel, static_cast<int>(n) + 1);

        // Each push of the shortest solution: the walk to the cell behind the crate in walking
        // taps, quarter turns to face the push, and W.
        keys.clear();
        int walked = 0, turns = 0;
        const int stepsBefore = level().stepCount;
        for (const SPush& push : solution.pushes) {
            const int stand = puzzle.neighbour(push.crateCell, opposite(push.dir));
            std::string path;
            ASSERT_TRUE(puzzle.walkPath(state, stand, path));
            for (char step : path) {
                ASSERT_TRUE(stepTowards(directionOf(step))) << "could not step " << step << " towards "
                                                            << puzzle.describe(stand);
            }
            walked += static_cast<int>(path.size());
            const size_t keysBefore = keys.size();
            ASSERT_TRUE(pushTowards(push.dir)) << "the game refused to push the crate at "
                                                << puzzle.describe(push.crateCell) << " " << directionName(push.dir);
            turns += static_cast<int>(keys.size() - keysBefore) - 1;
            puzzle.applyPush(state, push.crateCell, push.dir);
            state.player = push.crateCell;
        }
        driver->frames(5);
        EXPECT_EQ(level().currentLevel, static_cast<int>(n) + 2) << "the level is solved";
        pushesSoFar += static_cast<int>(solution.pushes.size());
        EXPECT_EQ(level().moveCount, pushesSoFar) << "every push of the solution counted once, no other";
        const int pushes = static_cast<int>(solution.pushes.size());
        EXPECT_EQ(level().stepCount - stepsBefore, walked + pushes) << "a move for every cell walked or pushed";
        EXPECT_EQ(static_cast<int>(keys.size()), walked + pushes + turns) << "one key for each step, push and turn";
        std::cout << "level " << slice.first + n + 1 << ": " << keys.size() << " keys (" << walked << " steps, "
                  << pushes << " pushes, " << turns << " turns): " << keys << "\n";

        if (n + 1 >= levelsPlayed) {
            break;
        }
        // On through the door: to the door cell, then down the corridor to the next entrance.
        int door = -1;
        for (int c = 0; c < puzzle.width * puzzle.height; ++c) {
            if (cellKindOf(pack[n].at(puzzle.colOf(c), puzzle.rowOf(c))) == CELL_DOOR) {
                door = c;
            }
        }
        ASSERT_GE(door, 0);
        std::string path;
        ASSERT_TRUE(puzzle.walkPath(state, door, path));
        for (char step : path) {
            // The door lets the player through once it has swung open.
            bool stepped = false;
            for (int tries = 0; tries < 20 && !stepped; ++tries) {
                stepped = stepTowards(directionOf(step));
            }
            ASSERT_TRUE(stepped) << "could not step " << step << " towards the door";
        }
        const int entranceX = static_cast<int>(std::floor(compiled[n + 1].startX));
        const int entranceZ = static_cast<int>(std::floor(compiled[n + 1].startZ));
        for (int i = 0; i < 100; ++i) {
            CStepMover::cellOf(player(), x, z);
            if (x == entranceX && z == entranceZ) {
                break;
            }
            ASSERT_TRUE(stepTowards(DIR_SOUTH)) << "the corridor does not lead south to the next entrance";
        }
        CStepMover::cellOf(player(), x, z);
        ASSERT_EQ(x, entranceX);
        ASSERT_EQ(z, entranceZ);
    }

    // The replays: each level of the slice started afresh and its recorded events handed to
    // the game again, in the order and with the time steps they came in.
    for (size_t n = 0; n < levelsPlayed; ++n) {
        SCOPED_TRACE("replay of level " + std::to_string(slice.first + n + 1));
        const int number = static_cast<int>(n) + 1;
        SReplay replay;
        std::string reason;
        ASSERT_TRUE(readPlayableReplay(replayGamePath(number), replay, reason)) << reason;
        EXPECT_EQ(replay.level, number);
        ASSERT_TRUE(theGame->replay.startWatch(*theGame, replay, false, reason)) << reason;
        bool solved = false;
        const size_t frameBound = replay.events.size() + 200;
        for (size_t i = 0; i < frameBound && theGame->replay.watching(); ++i) {
            driver->frame();
            solved = solved || (theGame->replay.watching() && level().currentLevel == number + 1);
        }
        EXPECT_TRUE(solved) << "the replay did not solve the level again";
        EXPECT_FALSE(theGame->replay.watching());
    }
}

INSTANTIATE_TEST_SUITE_P(Slices, PlayThrough, ::testing::Range(0, PLAY_SLICES));

}  // namespace
