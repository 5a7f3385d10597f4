// A play-through of the shipped pack in the real game: the solver's pushes become held keys
// and mouse turns sent through the player's own input path, frame by frame, until each level
// is solved and its door lets the player on to the next. This is where the grid rules of the
// solver meet the game's collision and push code. The pack is played in slices of consecutive
// levels, each slice a game of its own, so that ctest can run them side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
#include "StartMenu.h"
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
    int turnSign = 0;   // +1 when a motion to the right of centre turns the view by +angle

    CPlayer& player() { return *theGame->player; }
    CLevel& level() { return *theGame->level; }

    float yaw() { return std::atan2(player().centre->z - player().eye->z, player().centre->x - player().eye->x); }

    static float wrap(float a)
    {
        while (a > 3.14159265f) a -= 6.2831853f;
        while (a < -3.14159265f) a += 6.2831853f;
        return a;
    }

    // Turns the view to look along a grid direction, with mouse motion events.
    void face(Direction d)
    {
        const float target = std::atan2(static_cast<float>(directionDz(d)), static_cast<float>(directionDx(d)));
        if (turnSign == 0) {
            const float before = yaw();
            driver->motion(420, 300);
            turnSign = wrap(yaw() - before) > 0 ? 1 : -1;
        }
        for (int i = 0; i < 40; ++i) {
            const float error = wrap(target - yaw());
            const int pixels = static_cast<int>(std::lround(error * 1500.0f)) * turnSign;
            if (pixels == 0) {
                break;
            }
            driver->motion(400 + std::max(-350, std::min(350, pixels)), 300);
        }
    }

    // Walking speed in units per second: the step per frame is the frame time in hundredths
    // times 0.0085 times the horizontal distance to the look-at point.
    float walkingSpeed()
    {
        const float dx = player().centre->x - player().eye->x;
        const float dz = player().centre->z - player().eye->z;
        return 100.0f * 0.0085f * std::sqrt(dx * dx + dz * dz);
    }

    // The longest step of one frame's walk: short of the game's own cap on a step (0.45),
    // which would cut a frame short and leave the player off the cell centre.
    static constexpr float WALK_STEP = 0.4f;

    // Walks straight along the view to the point (x, z) on the view's axis; the last frame is
    // made just long enough to end on the point, so the player never steps past it into
    // something beyond.
    bool walkTo(float x, float z, Direction d, int limit = 400)
    {
        face(d);
        bool arrived = false;
        for (int i = 0; i < limit && !arrived; ++i) {
            const float ahead = (x - player().eye->x) * directionDx(d) + (z - player().eye->z) * directionDz(d);
            if (ahead < 0.004f) {
                arrived = true;
                break;
            }
            // Frames as long as a step may be without being shortened by the game, and the last
            // one just long enough to end on the point.
            driver->setFrameSeconds(std::min(WALK_STEP, ahead) / walkingSpeed());
            driver->hold(HELD_KEY_W, true);
            driver->frame();
        }
        driver->hold(HELD_KEY_W, false);
        driver->setFrameSeconds(0.02);
        return arrived;
    }

    bool anyCrateMoving()
    {
        for (CObject* o : level().objects) {
            if (o->kind == KIND_BOX && static_cast<CDoriZor*>(o)->moving) {
                return true;
            }
        }
        return false;
    }

    // Walks forward until the game accepts a push, then lets the crate finish its move.
    bool pushForward(Direction d)
    {
        face(d);
        const int moves = level().moveCount;
        // Short steps into the crate: the game takes the push on first contact.
        driver->setFrameSeconds(0.1);
        driver->hold(HELD_KEY_W, true);
        for (int i = 0; i < 100 && level().moveCount == moves; ++i) {
            driver->frame();
        }
        driver->hold(HELD_KEY_W, false);
        driver->setFrameSeconds(0.02);
        for (int i = 0; i < 30 && anyCrateMoving(); ++i) {
            driver->frame();
        }
        driver->frame();
        return level().moveCount == moves + 1;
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

    int pushesSoFar = 0;
    for (size_t n = 0; n < levelsPlayed; ++n) {
        SCOPED_TRACE("level " + std::to_string(slice.first + n + 1) + " \"" + pack[n].title + "\"");
        const CPushPuzzle puzzle = CPushPuzzle::fromSource(pack[n]);
        const SSolveResult solution = CPushSolver(puzzle).solve();
        ASSERT_EQ(solution.status, SSolveResult::SOLVED);
        const float ox = static_cast<float>(compiled[n].originX);
        const float oz = static_cast<float>(compiled[n].originZ);
        auto centreX = [&](int cell) { return ox + puzzle.colOf(cell) + 0.5f; };
        auto centreZ = [&](int cell) { return oz + puzzle.rowOf(cell) + 0.5f; };

        // The player starts on the start cell (first level) or has walked in at the entrance.
        SPuzzleState state = puzzle.start;
        ASSERT_NEAR(player().eye->x, centreX(state.player), 0.06f);
        ASSERT_NEAR(player().eye->z, centreZ(state.player), 0.06f);
        ASSERT_EQ(level().currentLevel, static_cast<int>(n) + 1);

        for (const SPush& push : solution.pushes) {
            const int stand = puzzle.neighbour(push.crateCell, opposite(push.dir));
            std::string path;
            ASSERT_TRUE(puzzle.walkPath(state, stand, path));
            // Walk the path cell by cell; the last step, if it runs in the push's direction,
            // becomes part of the push itself.
            if (!path.empty() && path.back() == "nesw"[push.dir]) {
                path.pop_back();
            }
            int at = state.player;
            for (char step : path) {
                const Direction d = step == 'n' ? DIR_NORTH : step == 'e' ? DIR_EAST : step == 's' ? DIR_SOUTH : DIR_WEST;
                at = puzzle.neighbour(at, d);
                ASSERT_TRUE(walkTo(centreX(at), centreZ(at), d)) << "could not walk to " << puzzle.describe(at);
            }
            ASSERT_TRUE(pushForward(push.dir)) << "the game refused to push the crate at " << puzzle.describe(push.crateCell)
                                               << " " << directionName(push.dir);
            puzzle.applyPush(state, push.crateCell, push.dir);
            state.player = stand;
            // Step back onto the stand cell's centre, facing the same way.
            const float backX = centreX(stand), backZ = centreZ(stand);
            walkTo(backX, backZ, opposite(push.dir));
        }
        driver->frames(5);
        EXPECT_EQ(level().currentLevel, static_cast<int>(n) + 2) << "the level is solved";
        pushesSoFar += static_cast<int>(solution.pushes.size());
        EXPECT_EQ(level().moveCount, pushesSoFar) << "every push of the solution counted once, no other";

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
        int at = state.player;
        for (char step : path) {
            const Direction d = step == 'n' ? DIR_NORTH : step == 'e' ? DIR_EAST : step == 's' ? DIR_SOUTH : DIR_WEST;
            at = puzzle.neighbour(at, d);
            if (at == door) {
                // The closed door stops the player until it has swung open.
                walkTo(centreX(at), centreZ(at) - 0.5f, d);
                break;
            }
            ASSERT_TRUE(walkTo(centreX(at), centreZ(at), d));
        }
        ASSERT_TRUE(walkTo(compiled[n + 1].startX, compiled[n + 1].startZ, DIR_SOUTH, 2000))
            << "the door did not let the player through";
    }
}

INSTANTIATE_TEST_SUITE_P(Slices, PlayThrough, ::testing::Range(0, PLAY_SLICES));

}  // namespace
