// Quick save and quick load at any frame of a push or a door's swing: a save holds the world
// as it will be once the animation has ended, and a load stops every animation it meets.
#include <GL/gl.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DoriZor.h"
#include "Door.h"
#include "Fridge.h"
#include "GameState.h"
#include "ScenarioFixture.h"

namespace {

// A crate straight ahead of the player, centre (0, 0.6, -2).
const char* const CRATE_AHEAD = "box:0:1\n-0.5 0 -2.5\n";
// A fridge one unit behind that crate, open towards the player.
const char* const FRIDGE_BEHIND_CRATE = "fridge:0:1\n0 0.79 -3 0\n";
// A fridge far away, so that an ordinary push solves nothing.
const char* const FRIDGE_AWAY = "fridge:0:1\n10 0.79 10 0\n";

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The object lines of a save file (index, satisfied, corner), as numbers.
std::vector<std::vector<double>> objectLines(const std::string& text) {
    std::vector<std::vector<double>> lines;
    std::istringstream in(text.substr(text.find("// save boxes")));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '/') continue;
        std::istringstream fields(line);
        std::vector<double> values;
        double value;
        while (fields >> value) values.push_back(value);
        lines.push_back(values);
    }
    return lines;
}

void expectSameObjects(const std::string& saved, const std::string& settled) {
    const auto a = objectLines(saved), b = objectLines(settled);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), 5u);
        ASSERT_EQ(b[i].size(), 5u);
        EXPECT_EQ(a[i][0], b[i][0]) << "line " << i;
        EXPECT_EQ(a[i][1], b[i][1]) << "satisfied, line " << i;
        for (int k = 2; k < 5; ++k) EXPECT_NEAR(a[i][k], b[i][k], 1e-4) << "line " << i << " value " << k;
    }
}

class SaveDuringAnimationTest : public ScenarioTest {
protected:
    std::string autosave() { return folder.file("saves/autosave.sav"); }

    void pushUntilMoves(int moves) {
        driver->hold(HELD_KEY_W, true);
        ASSERT_TRUE(framesUntil([&] { return level().moveCount == moves; }, 120)) << "no push " << moves;
        driver->hold(HELD_KEY_W, false);
    }
};

// F8 in every frame of an ordinary push and of a push into a fridge writes the crate where
// it comes to rest; such a save, loaded into a new game, is a level that can be won.
TEST_F(SaveDuringAnimationTest, QuickSaveDuringAPushWritesTheEndOfThePush) {
    struct Case {
        const char* name;
        const char* fridge;
        int frames;  // drawn frames of the push
    } cases[] = {{"ordinary push", FRIDGE_AWAY, 10}, {"push into a fridge", FRIDGE_BEHIND_CRATE, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + CRATE_AHEAD + c.fridge);
        writeLevel(2, "box:0:1\n19.5 0 19.5\n");
        startGame();
        CDoriZor* crate = objectOfKind<CDoriZor>(KIND_BOX, 1);
        ASSERT_NE(crate, nullptr);

        pushUntilMoves(1);
        std::vector<std::string> during;
        while (crate->moving) {
            driver->key(GAME_KEY_F8);
            during.push_back(readAll(autosave()));
            driver->frame();
        }
        EXPECT_EQ(static_cast<int>(during.size()), c.frames - 1) << "one frame was drawn with the push";
        driver->key(GAME_KEY_F8);
        const std::string settled = readAll(autosave());
        for (size_t k = 0; k < during.size(); ++k) {
            SCOPED_TRACE("saved after frame " + std::to_string(k + 1));
            expectSameObjects(during[k], settled);
        }

        // The save from the middle of the push, loaded into a new game, plays on from the end.
        const std::string middle = during[during.size() / 2];
        driver.reset();
        startGame();
        folder.write("saves/autosave.sav", middle);
        driver->key(GAME_KEY_F12);
        crate = objectOfKind<CDoriZor>(KIND_BOX, 1);
        EXPECT_FALSE(crate->moving);
        EXPECT_NEAR(crate->pos[2], -3.0f, 1e-4);
        driver->frames(2);
        const bool intoFridge = c.fridge == FRIDGE_BEHIND_CRATE;
        EXPECT_EQ(level().currentLevel, intoFridge ? 2 : 1) << "a crate in the fridge solves level 1";
        EXPECT_EQ(crate->satisfied, intoFridge);
        driver.reset();
    }
}

// F12 in the middle of a push puts the crate back where the earlier save has it, standing
// still, and the fridge it was on its way into is free again.
TEST_F(SaveDuringAnimationTest, QuickLoadDuringAPushStopsThePush) {
    for (const char* fridgeText : {FRIDGE_AWAY, FRIDGE_BEHIND_CRATE}) {
        const bool intoFridge = fridgeText == FRIDGE_BEHIND_CRATE;
        SCOPED_TRACE(intoFridge ? "push into a fridge" : "ordinary push");
        writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + CRATE_AHEAD + fridgeText);
        writeLevel(2, "box:0:1\n19.5 0 19.5\n");
        startGame();
        CDoriZor* crate = objectOfKind<CDoriZor>(KIND_BOX, 1);
        CFridge* fridge = objectOfKind<CFridge>(KIND_FRIDGE, 1);
        driver->key(GAME_KEY_F8);  // the crate at its start

        pushUntilMoves(1);
        driver->frames(intoFridge ? 12 : 4);
        ASSERT_TRUE(crate->moving);
        driver->key(GAME_KEY_F12);
        EXPECT_FALSE(crate->moving);
        EXPECT_EQ(crate->target, -1);
        EXPECT_FALSE(crate->satisfied);
        EXPECT_FALSE(fridge->satisfied);
        EXPECT_EQ(level().moveCount, 0);

        driver->frames(30);
        EXPECT_NEAR(crate->pos[0], 0.0f, 1e-4);
        EXPECT_NEAR(crate->pos[1], 0.6f, 1e-4);
        EXPECT_NEAR(crate->pos[2], -2.0f, 1e-4) << "the crate stays where the save has it";
        EXPECT_FALSE(crate->satisfied);
        EXPECT_EQ(level().currentLevel, 1) << "nothing is solved by an animation from before the load";

        // The push can be made again, and into the fridge it solves the level.
        pushUntilMoves(1);
        driver->frames(25);
        EXPECT_NEAR(crate->pos[2], -3.0f, 1e-4);
        EXPECT_EQ(level().currentLevel, intoFridge ? 2 : 1);
        driver.reset();
    }
}

// A door swinging open when F12 is pressed is shut by the load; it opens again for the
// player, as a door does.
TEST_F(SaveDuringAnimationTest, QuickLoadDuringADoorSwingShutsTheDoor) {
    writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + "door:0:1\n-0.5 0 -4 0 90\n");
    writeLevel(2, "box:0:1\n19.5 0 19.5\n");
    startGame();
    CDoor* door = objectOfKind<CDoor>(KIND_DOOR, 1);
    driver->frame();  // level 1 has no crates: solved, its door unlocked
    ASSERT_TRUE(door->satisfied);
    driver->frames(12);  // past the banner and its autosave
    driver->key(GAME_KEY_F8);

    driver->hold(HELD_KEY_W, true);
    ASSERT_TRUE(framesUntil([&] { return door->opening && door->leafAngle > 20.0f; }, 60));
    driver->hold(HELD_KEY_W, false);
    driver->key(GAME_KEY_F12);
    EXPECT_FALSE(door->opening);
    EXPECT_FALSE(door->closing);
    EXPECT_FLOAT_EQ(door->leafAngle, 0.0f);
    EXPECT_NEAR(door->pos[2], -4.0f, 1e-4) << "the solid box is the shut leaf's";
    EXPECT_NEAR(player().eye->z, 0.0f, 0.01f);

    driver->hold(HELD_KEY_W, true);
    ASSERT_TRUE(framesUntil([&] { return door->opening; }, 60)) << "the loaded door opens again";
}

// A crate pushed towards a shut door stops at the door as at a wall; a fully open door lets it through.
TEST_F(SaveDuringAnimationTest, AShutDoorBlocksAPush) {
    for (bool doorOpen : {false, true}) {
        SCOPED_TRACE(doorOpen ? "door fully open" : "door shut");
        // The door's leaf lies across the way at z = -3.5, between the crate's first and second push.
        writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + CRATE_AHEAD + FRIDGE_AWAY + "door:0:1\n-0.5 0 -3.5 0 90\n");
        startGame();
        CDoriZor* crate = objectOfKind<CDoriZor>(KIND_BOX, 1);
        CDoor* door = objectOfKind<CDoor>(KIND_DOOR, 1);
        door->satisfied = doorOpen;  // unlocked: it swings open as the player comes near

        pushUntilMoves(1);
        driver->frames(25);
        EXPECT_NEAR(crate->pos[2], -3.0f, 1e-4);
        EXPECT_FLOAT_EQ(door->leafAngle, doorOpen ? door->openAngle : 0.0f);

        driver->hold(HELD_KEY_W, true);
        driver->frames(60);
        driver->hold(HELD_KEY_W, false);
        driver->frames(12);
        if (doorOpen) {
            EXPECT_GE(level().moveCount, 2);
            EXPECT_LT(crate->pos[2], -3.9f) << "through the open doorway";
        } else {
            EXPECT_EQ(level().moveCount, 1);
            EXPECT_NEAR(crate->pos[2], -3.0f, 1e-4) << "held in front of the shut door";
        }
        driver.reset();
    }
}

}  // namespace
