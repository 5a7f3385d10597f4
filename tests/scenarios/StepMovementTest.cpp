// Step movement through the real key path: a tap is one cell in every direction and heading,
// a held key repeats at a steady rate and stops on a centre at a wall, a tap into a crate
// pushes it exactly one cell at any frame rate, sideways and backward steps never push, a
// blocked push leaves everything as it was, undo and redo put back cell, heading, crates,
// fridges and both counters, a tap during a step is kept once, and a path is walked without
// pushing.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <GL/gl.h>

#include "DoriZor.h"
#include "GameState.h"
#include "Progress.h"
#include "ScenarioFixture.h"
#include "StepMover.h"
#include "UndoHistory.h"

namespace {

const float PI = 3.14159265f;

// A closed room x 0..5, z 0..7 on whole units, the player at (2.5, 5.5) looking north.
std::string room(const std::string& contents) {
    return "floor:0:1\n0 0 0 0 0 7 5 0 7 5 0 0\n"
           "wall:0:4\n0 0 0 5 0 0 5 2 0 0 2 0\n5 0 7 0 0 7 0 2 7 5 2 7\n"
           "0 0 7 0 0 0 0 2 0 0 2 7\n5 0 0 5 0 7 5 2 7 5 2 0\n"
           "player:0:1\n2.5 1.1 5.5 2.5 -1.4 2.5 0 1 0\n" +
           contents;
}
// A fridge far off in the corner keeps a level with one crate unsolved.
const char* const SPARE_FRIDGE = "fridge:0:1\n4.5 0.79 0.5 0\n";

struct Cell {
    int x, z;
    bool operator==(const Cell& o) const { return x == o.x && z == o.z; }
};
std::ostream& operator<<(std::ostream& out, const Cell& c) { return out << "(" << c.x << ", " << c.z << ")"; }

class StepMovementTest : public ScenarioTest {
protected:
    void start(const std::string& level) {
        writeLevel(1, level);
        startGame();
        driver->useSteps();
        driver->frame();
    }
    CStepMover& mover() { return theGame->stepMover; }
    CDoriZor* crate(int nth = 0) { return objectOfKind<CDoriZor>(KIND_BOX, 1, nth); }

    Cell cell() {
        Cell c{0, 0};
        CStepMover::cellOf(player(), c.x, c.z);
        return c;
    }
    // Waits for the step, bump and queue under way to end, and any push to come to rest.
    void settle() {
        ASSERT_TRUE(framesUntil([&] {
            bool resting = true;
            for (CObject* o : level().objects)
                if (o->kind == KIND_BOX && static_cast<CDoriZor*>(o)->moving) resting = false;
            return !mover().busy() && !player().keyTurning && resting;
        }, 400)) << "the step never ended";
    }
    void tap(unsigned char key) {
        driver->key(key);
        settle();
    }
    void tapNamed(int key) {
        driver->key(key);
        settle();
    }
    // Puts the player on the centre of cell (x, z) facing d, looking down a little.
    void place(int x, int z, Direction d) {
        const float ex = x + 0.5f, ez = z + 0.5f;
        *player().eye = CVector(ex, 1.1f, ez);
        *player().centre = CVector(ex + 3.0f * directionDx(d), -1.4f, ez + 3.0f * directionDz(d));
        player().keyTurning = false;
    }
    void expectOnCentreOf(Cell c) {
        EXPECT_EQ(cell(), c);
        EXPECT_FLOAT_EQ(player().eye->x, c.x + 0.5f);
        EXPECT_FLOAT_EQ(player().eye->z, c.z + 0.5f);
    }
    Cell crateCell(int nth = 0) {
        return Cell{static_cast<int>(std::lround(crate(nth)->pts[0][0])), static_cast<int>(std::lround(crate(nth)->pts[2][0]))};
    }
    int filesPlayed(const std::string& name) {
        int n = 0;
        for (const std::string& f : sound.files) n += f == name;
        return n;
    }
};

// Every walking key moves exactly one cell, relative to each of the four headings, and ends on
// the centre facing the same axis.
TEST_F(StepMovementTest, ATapIsOneCellInEachDirectionAndHeading) {
    start(room(std::string("box:0:1\n4 0 6\n") + SPARE_FRIDGE));
    struct Key {
        const char* name;
        unsigned char letter;
        int special;  // a named key (GAME_KEY_*); 0: the letter
        int turns;    // quarter turns right of the heading the step goes
    };
    const Key keys[] = {{"W", 'w', 0, 0}, {"Up", 0, GAME_KEY_UP, 0}, {"S", 's', 0, 2},
                        {"Down", 0, GAME_KEY_DOWN, 2}, {"A", 'a', 0, 3}, {"D", 'd', 0, 1}};
    for (int heading = 0; heading < 4; ++heading) {
        for (const Key& key : keys) {
            SCOPED_TRACE(testing::Message() << key.name << " facing " << directionName(static_cast<Direction>(heading)));
            place(2, 3, static_cast<Direction>(heading));
            const int stepsBefore = level().stepCount;
            if (key.special) tapNamed(key.special);
            else tap(key.letter);
            const Direction d = static_cast<Direction>((heading + key.turns) % 4);
            expectOnCentreOf(Cell{2 + directionDx(d), 3 + directionDz(d)});
            EXPECT_EQ(CStepMover::facing(player()), heading);
            const float axis = std::atan2((float)directionDz((Direction)heading), (float)directionDx((Direction)heading));
            EXPECT_NEAR(std::remainder(player().heading() - axis, 2.0f * PI), 0.0f, 1e-4f) << "on the axis";
            EXPECT_EQ(level().stepCount, stepsBefore + 1);
        }
    }
    EXPECT_EQ(level().moveCount, 0);
}

// Held down, a walking key makes one step at once, repeats after the delay at no less than
// five cells a second whatever the frame rate, and stops on the centre of the last cell
// before the wall; a key let go before the delay makes one step.
TEST_F(StepMovementTest, HeldKeysRepeatAtASteadyRateAndStopOnACentreAtTheWall) {
    start(room(std::string("box:0:1\n4 0 6\n") + SPARE_FRIDGE));
    for (double frameSeconds : {1.0 / 60.0, 0.02, 0.05}) {
        SCOPED_TRACE(testing::Message() << frameSeconds << " s per frame");
        driver->setFrameSeconds(frameSeconds);

        place(2, 6, DIR_NORTH);
        driver->keyDown('w', true);
        const int frames = static_cast<int>(std::lround(0.2 / frameSeconds));
        driver->frames(frames);
        driver->keyDown('w', false);
        settle();
        expectOnCentreOf(Cell{2, 5});

        place(2, 6, DIR_NORTH);
        driver->keyDown('w', true);
        driver->frames(static_cast<int>(std::lround(0.2 / frameSeconds)));
        EXPECT_EQ(cell().z, 5) << "one step before the repeat";
        // From 0.25 s on at least five a second: the other five cells by 1.25 s, and a little
        // time for the last step to end.
        driver->frames(static_cast<int>(std::lround(1.2 / frameSeconds)));
        EXPECT_EQ(cell().z, 0);
        driver->frames(static_cast<int>(std::lround(1.0 / frameSeconds)));
        driver->keyDown('w', false);
        settle();
        expectOnCentreOf(Cell{2, 0});
        EXPECT_EQ(filesPlayed("sounds/button.wav"), 0) << "a held key at a wall does not bump";
    }
}

// A tap into a crate from the cell behind it pushes it exactly one cell, at any frame rate and
// however long the key stays down short of the repeat.
TEST_F(StepMovementTest, APushByATapMovesTheCrateExactlyOneCell) {
    start(room(std::string("box:0:1\n2 0 3\n") + SPARE_FRIDGE));
    struct Case {
        double frameSeconds;
        double heldSeconds;  // 0: press and release in one go
    };
    const Case cases[] = {{0.01, 0.0}, {0.02, 0.0}, {0.05, 0.0}, {0.1, 0.0}, {0.02, 0.2}, {0.05, 0.2}, {0.0167, 0.24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameSeconds << " s per frame, held " << c.heldSeconds << " s");
        driver->setFrameSeconds(c.frameSeconds);
        level().moveCount = 0;
        CDoriZor* box = crate();
        box->pts[0][0] = 2.0f, box->pts[2][0] = 3.0f;
        box->pos[0] = 2.5f, box->pos[2] = 3.5f;
        place(2, 4, DIR_NORTH);
        if (c.heldSeconds == 0.0) {
            tap('w');
        } else {
            driver->keyDown('w', true);
            driver->frames(static_cast<int>(c.heldSeconds / c.frameSeconds));
            driver->keyDown('w', false);
            settle();
        }
        EXPECT_EQ(crateCell(), (Cell{2, 2}));
        EXPECT_FLOAT_EQ(box->pos[2], 2.5f);
        EXPECT_FLOAT_EQ(box->pos[0], 2.5f);
        EXPECT_EQ(level().moveCount, 1);
        expectOnCentreOf(Cell{2, 3});
    }
}

// Stepping sideways or back into a crate pushes nothing: the player bumps and stays.
TEST_F(StepMovementTest, SidewaysAndBackwardStepsNeverPush) {
    // Crates east, west and south of the player's cell (2, 4).
    start(room(std::string("box:0:3\n3 0 4\n1 0 4\n2 0 5\n") + SPARE_FRIDGE));
    for (unsigned char key : {'d', 'a', 's'}) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        place(2, 4, DIR_NORTH);
        sound.clear();
        tap(key);
        expectOnCentreOf(Cell{2, 4});
        EXPECT_EQ(crateCell(0), (Cell{3, 4}));
        EXPECT_EQ(crateCell(1), (Cell{1, 4}));
        EXPECT_EQ(crateCell(2), (Cell{2, 5}));
        EXPECT_EQ(level().moveCount, 0);
        EXPECT_EQ(level().stepCount, 0);
        EXPECT_EQ(filesPlayed("sounds/button.wav"), 1) << "a bump is heard";
    }
}

// A push the rules refuse (wall behind the crate, crate behind the crate, fridge turned away)
// leaves player, crates, fridge and counters exactly as they were.
TEST_F(StepMovementTest, ABlockedPushLeavesEverythingInPlace) {
    // Crate 0 against the north wall, crates 1 and 2 in a row, crate 3 before a fridge whose open
    // side faces away (north).
    start(room("box:0:4\n1 0 0\n3 0 2\n3 0 1\n4 0 5\nfridge:0:1\n4.5 0.79 4.5 180\n"));
    struct Case {
        const char* what;
        int x, z;
    };
    const Case cases[] = {{"wall", 1, 1}, {"crate behind", 3, 3}, {"fridge turned away", 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.x, c.z, DIR_NORTH);
        const Cell crates[4] = {crateCell(0), crateCell(1), crateCell(2), crateCell(3)};
        sound.clear();
        tap('w');
        expectOnCentreOf(Cell{c.x, c.z});
        for (int i = 0; i < 4; ++i) EXPECT_EQ(crateCell(i), crates[i]);
        EXPECT_FALSE(objectOfKind<CObject>(KIND_FRIDGE, 1)->satisfied);
        EXPECT_EQ(level().moveCount, 0);
        EXPECT_EQ(level().stepCount, 0);
        EXPECT_EQ(filesPlayed("sounds/button.wav"), 1);
        EXPECT_TRUE(level().undoHistory->empty()) << "nothing to take back";
    }
}

// Undo takes back the last push and the steps since the push before, to the exact cell and
// heading before that push; redo (Y, Shift+U) returns; the crate, the fridge it filled and both
// counters follow. A restart is undone too.
TEST_F(StepMovementTest, UndoAndRedoRestoreCellHeadingCratesFridgeAndCounters) {
    // Crate 0 on (2, 3), the fridge on (2, 1) open south; crate 1 keeps the level unsolved.
    start(room("box:0:2\n2 0 3\n4 0 5\nfridge:0:2\n2.5 0.79 1.5 0\n0.5 0.79 0.5 0\n"));
    CObject* fridge = objectOfKind<CObject>(KIND_FRIDGE, 1);
    tap('w');  // (2, 4)
    tap('w');  // push: crate to (2, 2), player (2, 3)
    tap('d');  // (3, 3)
    tap('a');  // (2, 3)
    const float eyeBefore[3] = {player().eye->x, player().eye->y, player().eye->z};
    const float centreBefore[3] = {player().centre->x, player().centre->y, player().centre->z};
    ASSERT_EQ(level().stepCount, 4);
    ASSERT_EQ(level().moveCount, 1);
    tap('w');  // push into the fridge, player (2, 2)
    tap('s');  // (2, 3)
    tap('e');  // face east
    ASSERT_TRUE(crate(0)->satisfied);
    ASSERT_TRUE(fridge->satisfied);
    ASSERT_EQ(level().stepCount, 6);
    ASSERT_EQ(level().moveCount, 2);
    const float eyeAfter[3] = {player().eye->x, player().eye->y, player().eye->z};
    const float centreAfter[3] = {player().centre->x, player().centre->y, player().centre->z};

    for (unsigned char redoKey : {static_cast<unsigned char>('y'), static_cast<unsigned char>('U')}) {
        SCOPED_TRACE(testing::Message() << "redo by " << redoKey);
        tap('u');
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ((&player().eye->x)[axis], eyeBefore[axis]);
            EXPECT_FLOAT_EQ((&player().centre->x)[axis], centreBefore[axis]);
        }
        expectOnCentreOf(Cell{2, 3});
        EXPECT_EQ(crateCell(0), (Cell{2, 2}));
        EXPECT_FALSE(crate(0)->satisfied);
        EXPECT_FALSE(fridge->satisfied);
        EXPECT_EQ(level().stepCount, 4);
        EXPECT_EQ(level().moveCount, 1);
        EXPECT_EQ(level().levelStepCount(), 4);
        EXPECT_EQ(level().levelMoveCount(), 1);

        tap(redoKey);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ((&player().eye->x)[axis], eyeAfter[axis]);
            EXPECT_FLOAT_EQ((&player().centre->x)[axis], centreAfter[axis]);
        }
        EXPECT_TRUE(crate(0)->satisfied);
        EXPECT_TRUE(fridge->satisfied);
        EXPECT_EQ(level().stepCount, 6);
        EXPECT_EQ(level().moveCount, 2);
    }

    // Restart, then undo it: everything as before the restart.
    tap('r');
    EXPECT_EQ(level().stepCount, 0);
    EXPECT_EQ(crateCell(0), (Cell{2, 3}));
    tap('u');
    EXPECT_EQ(level().stepCount, 6);
    EXPECT_EQ(level().moveCount, 2);
    EXPECT_TRUE(fridge->satisfied);
    for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ((&player().eye->x)[axis], eyeAfter[axis]);

    // A step keeps what could be redone; a new push forgets it.
    EXPECT_TRUE(level().undoHistory->canRedo());
    place(4, 3, DIR_SOUTH);
    tap('w');
    EXPECT_TRUE(level().undoHistory->canRedo()) << "a step alone keeps the redo";
    tap('w');  // crate 1 from (4, 5) to (4, 6)
    EXPECT_EQ(crateCell(1), (Cell{4, 6}));
    EXPECT_FALSE(level().undoHistory->canRedo());
}

// A tap during a step is done after it, once: more taps during the same step do not pile up.
TEST_F(StepMovementTest, ATapDuringAStepIsKeptOnce) {
    start(room(std::string("box:0:1\n4 0 6\n") + SPARE_FRIDGE));
    place(2, 6, DIR_NORTH);
    driver->key('w');
    driver->frame();
    ASSERT_TRUE(mover().busy());
    driver->key('w');
    driver->frame();
    driver->key('w');
    settle();
    expectOnCentreOf(Cell{2, 4});
    EXPECT_EQ(level().stepCount, 2);
}

// Left and Right (as Q and E) turn a quarter onto the next axis and never move the body.
TEST_F(StepMovementTest, LeftAndRightTurnAQuarterWithoutAStep) {
    start(room(std::string("box:0:1\n4 0 6\n") + SPARE_FRIDGE));
    struct Case {
        int key;
        unsigned char letter;
        Direction from, to;
    } const cases[] = {{GAME_KEY_LEFT, 0, DIR_NORTH, DIR_WEST}, {GAME_KEY_RIGHT, 0, DIR_NORTH, DIR_EAST},
                       {GAME_KEY_RIGHT, 0, DIR_WEST, DIR_NORTH}, {0, 'q', DIR_SOUTH, DIR_EAST},
                       {0, 'e', DIR_EAST, DIR_SOUTH}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << directionName(c.from) << " to " << directionName(c.to));
        place(2, 3, c.from);
        if (c.key) tapNamed(c.key);
        else tap(c.letter);
        expectOnCentreOf(Cell{2, 3});
        EXPECT_EQ(CStepMover::facing(player()), c.to);
    }
    EXPECT_EQ(level().stepCount, 0);
}

// The mouse turns the view in step mode but never moves the body; the next step follows the
// axis the view is closest to.
TEST_F(StepMovementTest, TheMouseLooksAroundWithoutLeavingTheCell) {
    start(room(std::string("box:0:1\n4 0 6\n") + SPARE_FRIDGE));
    place(2, 3, DIR_NORTH);
    const int pixels = static_cast<int>(std::lround(PI / 3.0f * 1500.0f));  // 60 degrees right
    for (int i = 0; i < 8; ++i) {
        driver->motion(400 + pixels / 8, 300);
        driver->frame();
    }
    expectOnCentreOf(Cell{2, 3});
    EXPECT_EQ(CStepMover::facing(player()), DIR_EAST);
    tap('w');
    expectOnCentreOf(Cell{3, 3});
    EXPECT_NEAR(player().heading(), 0.0f, 1e-4f) << "the step ends facing along its axis";
}

// A path is walked cell by cell and never pushes: a crate in the way ends it.
TEST_F(StepMovementTest, APathIsWalkedWithoutPushing) {
    start(room(std::string("box:0:1\n2 0 2\n") + SPARE_FRIDGE));
    place(2, 5, DIR_NORTH);
    EXPECT_FALSE(mover().walkPath("nx")) << "only n, e, s, w";
    EXPECT_FALSE(mover().busy());
    ASSERT_TRUE(mover().walkPath("wnnee"));
    settle();
    expectOnCentreOf(Cell{3, 3});
    EXPECT_EQ(level().stepCount, 5);
    EXPECT_EQ(CStepMover::facing(player()), DIR_EAST) << "a path step faces its way";

    ASSERT_TRUE(mover().walkPath("wnn"));  // (2, 3), then the crate on (2, 2) stops it
    settle();
    expectOnCentreOf(Cell{2, 3});
    EXPECT_EQ(crateCell(), (Cell{2, 2}));
    EXPECT_EQ(level().moveCount, 0);
    EXPECT_EQ(mover().pathLeft(), 0);
}

// Standing off the centre of the cell behind a crate (as after free walking or an old save),
// beside a wall corner, W pushes: the step starts from the cell's centre.
TEST_F(StepMovementTest, WPushesFromAnywhereInTheCellBehindTheCrate) {
    // A wall stub x = 3 from z = 3 to 4, beside the player's cell (2, 3) on its east.
    start(room(std::string("wall:0:1\n3 0 4 3 0 3 3 2 3 3 2 4\nbox:0:1\n2 0 2\n") + SPARE_FRIDGE));
    *player().eye = CVector(2.8f, 1.1f, 3.3f);
    *player().centre = CVector(2.9f, -1.4f, 0.3f);
    tap('w');
    EXPECT_EQ(crateCell(), (Cell{2, 1}));
    EXPECT_EQ(level().moveCount, 1);
    expectOnCentreOf(Cell{2, 2});
}

// Moves (cells walked) are counted beside pushes, per level and in all, and a save keeps both
// (the cells walked on a line older readers skip).
TEST_F(StepMovementTest, MovesAreCountedBesidePushesAndSaved) {
    start(room(std::string("box:0:1\n2 0 3\n") + SPARE_FRIDGE));
    tap('a');
    tap('d');
    tap('w');
    tap('w');  // push
    EXPECT_EQ(level().moveCount, 1);
    EXPECT_EQ(level().stepCount, 4);
    EXPECT_EQ(level().levelStepCount(), 4);

    driver->key(GAME_KEY_F8);
    std::ifstream in(folder.file("saves/autosave.sav"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\n// cells walked 4\n"), std::string::npos) << text.str();
    const std::string second = text.str().substr(text.str().find('\n') + 1);
    EXPECT_EQ(second.substr(second.find(' ') + 1, 2), "1\n") << "the save's count stays the pushes";

    tap('s');
    EXPECT_EQ(level().stepCount, 5);
    driver->key(GAME_KEY_F12);
    driver->frame();
    EXPECT_EQ(level().stepCount, 4);
    EXPECT_EQ(level().moveCount, 1);
}

// The shipped level 1 solved by taps alone, one key per step, push and turn: A A W W E W D W
// Q W W (nine cells walked, three of them pushes, two turns); then its open door lets the
// player through into level 2, which a shut door did not before.
TEST_F(StepMovementTest, TheFirstPackLevelIsSolvedByElevenTapsAndItsDoorLetsThrough) {
    for (int number : {1, 2}) {
        char name[64];
        std::snprintf(name, sizeof name, "%s/maps/level%02d.s3d", COLDCRATES_GAME_DIR, number);
        std::ifstream in(name);
        if (!in) GTEST_SKIP() << "no level pack in " << COLDCRATES_GAME_DIR;
        std::stringstream text;
        text << in.rdbuf();
        writeLevel(number, text.str());
    }
    startGame();
    driver->useSteps();
    driver->frame();
    const Cell start = cell();
    ASSERT_EQ(start, (Cell{3, 5}));

    // Before the level is solved its door stops the player at the doorway.
    tap('e');
    tap('e');
    tap('w');
    tap('w');
    expectOnCentreOf(Cell{3, 6});
    tap('e');
    tap('e');
    tap('w');
    expectOnCentreOf(start);
    level().stepCount = 0;

    for (unsigned char key : std::string("aawwewdwqww")) tap(key);
    driver->frame();  // the world sees the crate at rest in the fridge
    EXPECT_EQ(level().currentLevel, 2) << "level 1 solved";
    EXPECT_EQ(level().moveCount, 3);
    EXPECT_EQ(level().stepCount, 9);
    expectOnCentreOf(Cell{3, 2});

    tap('e');
    tap('e');
    for (int i = 0; i < 6; ++i) tap('w');
    expectOnCentreOf(Cell{3, 8});
}

}  // namespace

namespace {

// Switching from steps to free walking counts no move of its own: the free-walk counter starts
// afresh from where the steps left the player, however near its last free cell that is.
TEST_F(StepMovementTest, SwitchingToFreeWalkingCountsNoMoveOfItsOwn) {
    start(room(std::string("box:0:1\n4 0 6\n") + SPARE_FRIDGE));
    tap('w');  // (2, 5) to (2, 4), next to the cell free walking saw last
    ASSERT_EQ(level().stepCount, 1);
    driver->useSteps(false);
    driver->frames(3);
    EXPECT_EQ(level().stepCount, 1);
}

}  // namespace
