// A display-mode change on the options screen: the game goes on exactly where it was, in
// memory, whether or not an autosave exists and without touching it; from the start menu it
// comes back to the start menu; the music chosen on the same OK is the one that plays.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DoriZor.h"
#include "Door.h"
#include "Fridge.h"
#include "GameState.h"
#include "OptionsScreen.h"
#include "ScenarioFixture.h"
#include "Window.h"

namespace {

const char* const WORLD =
    "box:0:1\n-0.5 0 -2.5\n"          // a crate ahead of the player
    "fridge:0:1\n10 0.79 10 0\n"      // a fridge far away
    "door:0:1\n-0.5 0 -6 0 90\n";     // a shut door

const int ROW_RESOLUTION = 0, ROW_MUSIC = 3, ROW_OK = 11;
const int KEY_RIGHT = 102, KEY_DOWN = 103;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DisplayModeChangeTest : public ScenarioTest {
protected:
    bool modePossible = true;
    std::vector<std::string> modesAsked;

    void SetUp() override {
        ScenarioTest::SetUp();
        setDisplayModePossibleOverride([this](const char* mode) {
            modesAsked.push_back(mode);
            return modePossible;
        });
    }
    void TearDown() override {
        setDisplayModePossibleOverride(nullptr);
        ScenarioTest::TearDown();
    }

    // On the options screen: step to a row, change its choice `steps` times.
    void change(int row, int steps) {
        COptionsScreen* options = level().optionsScreen;
        while (options->optionRow != row) driver->key(KEY_DOWN);
        for (int i = 0; i < steps; ++i) driver->key(KEY_RIGHT);
    }
    // A new application object opens the game's sounds afresh.
    bool remade() const {
        for (const std::string& c : sound.commands)
            if (c == "open sounds/door.wav alias mydoor") return true;
        return false;
    }
    void ok() {
        while (level().optionsScreen->optionRow != ROW_OK) driver->key(KEY_DOWN);
        driver->key(13);
    }
};

TEST_F(DisplayModeChangeTest, TheGameGoesOnWhereItWasWithTheMusicChosen) {
    writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + WORLD);
    writeLevel(2, "box:0:1\n19.5 0 19.5\n");
    startGame();
    folder.write("saves/autosave.sav", "the player's own\n");

    driver->hold(HELD_KEY_W, true);
    ASSERT_TRUE(framesUntil([&] { return level().moveCount == 1; }, 60));
    driver->hold(HELD_KEY_W, false);
    driver->frames(3);  // the crate is on its way
    level().moveCount = 41;
    level().levelStartTime -= 300;
    driver->key(27);
    ASSERT_EQ(theGame->state, STATE_GAME_MENU);

    const CDoriZor crateBefore = *objectOfKind<CDoriZor>(KIND_BOX, 1);
    const CDoor doorBefore = *objectOfKind<CDoor>(KIND_DOOR, 1);
    const time_t startBefore = level().levelStartTime;
    const float eye[3] = {player().eye->x, player().eye->y, player().eye->z};
    const float look[3] = {player().centre->x, player().centre->y, player().centre->z};
    theGame->state = STATE_OPTIONS;
    change(ROW_RESOLUTION, 1);
    change(ROW_MUSIC, 4);  // track 1 to "off"
    sound.clear();
    ok();
    ASSERT_TRUE(remade()) << "the game was made anew for the mode";
    ASSERT_FALSE(modesAsked.empty());
    EXPECT_EQ(modesAsked.back().substr(0, 8), "1152x864") << "the mode chosen was asked for";

    EXPECT_EQ(theGame->state, STATE_GAME_MENU);
    EXPECT_FALSE(theGame->noGameStarted);
    EXPECT_EQ(level().currentLevel, 1);
    EXPECT_EQ(level().moveCount, 41);
    EXPECT_EQ(level().levelStartTime, startBefore);
    EXPECT_FLOAT_EQ(player().eye->x, eye[0]);
    EXPECT_FLOAT_EQ(player().eye->y, eye[1]);
    EXPECT_FLOAT_EQ(player().eye->z, eye[2]);
    EXPECT_FLOAT_EQ(player().centre->x, look[0]);
    EXPECT_FLOAT_EQ(player().centre->y, look[1]);
    EXPECT_FLOAT_EQ(player().centre->z, look[2]);
    CDoriZor* crate = objectOfKind<CDoriZor>(KIND_BOX, 1);
    EXPECT_TRUE(crate->moving) << "the push goes on";
    EXPECT_EQ(crate->frame, crateBefore.frame);
    EXPECT_FLOAT_EQ(crate->pos[2], crateBefore.pos[2]);
    EXPECT_EQ(objectOfKind<CDoor>(KIND_DOOR, 1)->satisfied, doorBefore.satisfied);
    EXPECT_EQ(readAll(folder.file("saves/autosave.sav")), "the player's own\n") << "the autosave is not touched";

    // The options show the mode in use (the test's window) and the music as chosen.
    EXPECT_EQ(level().optionsScreen->rowText(0), "<1024x768>");
    EXPECT_EQ(level().optionsScreen->rowText(ROW_MUSIC), "<off>");
    // After the new game opened its sounds, the music alias was closed and nothing opened in it.
    ASSERT_FALSE(sound.commands.empty());
    EXPECT_EQ(sound.commands.back(), "close mynin");

    driver->key(27);  // resume
    ASSERT_EQ(theGame->state, STATE_PLAYING);
    driver->frames(10);
    EXPECT_FALSE(crate->moving);
    EXPECT_NEAR(crate->pos[2], -3.0f, 1e-4);
    EXPECT_EQ(level().moveCount, 41);
}

TEST_F(DisplayModeChangeTest, FromTheStartMenuItComesBackToTheStartMenu) {
    writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + WORLD);
    folder.makeFolder("saves");
    driver.reset(new FrameDriver());
    ASSERT_TRUE(framesUntil([&] { return level().startMenu->menuActive; }, 2000));
    theGame->state = STATE_OPTIONS;
    change(ROW_RESOLUTION, 1);
    change(ROW_MUSIC, 1);
    sound.clear();
    ok();
    ASSERT_TRUE(remade());
    EXPECT_EQ(theGame->state, STATE_START_MENU);
    EXPECT_TRUE(theGame->noGameStarted);
    EXPECT_TRUE(level().startMenu->menuActive) << "the menu is there at once, without its intro";
    EXPECT_EQ(level().optionsScreen->musicChoice, 2);
    driver->frames(2);
    driver->key(13);  // a new game starts as from any start menu
    EXPECT_EQ(theGame->state, STATE_PLAYING);
    EXPECT_EQ(level().currentLevel, 1);
}

TEST_F(DisplayModeChangeTest, AModeTheDisplayCannotShowChangesNothing) {
    writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + WORLD);
    startGame();
    level().moveCount = 3;
    driver->key(27);
    modePossible = false;
    theGame->state = STATE_OPTIONS;
    sound.clear();
    const std::string shownBefore = level().optionsScreen->rowText(ROW_RESOLUTION);
    change(ROW_RESOLUTION, 1);
    testing::internal::CaptureStderr();
    ok();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot show"), std::string::npos);
    EXPECT_FALSE(remade());
    EXPECT_EQ(theGame->state, STATE_GAME_MENU);
    EXPECT_EQ(level().optionsScreen->rowText(ROW_RESOLUTION), shownBefore) << "the rows show the mode in use";
    EXPECT_EQ(level().moveCount, 3);
}

}  // namespace
