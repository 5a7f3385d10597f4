// Scene rendering: which screens each game state shows, the level-done banner with the
// autosave at the end of its tenth step, occluders only when occlusion is on, and the credits frames
// that draw nothing else.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "CreditsScreen.h"
#include "DoriZor.h"
#include "GLTestContext.h"
#include "GameMenu.h"
#include "GameState.h"
#include "HighScoreScreen.h"
#include "Level.h"
#include "LoadSaveScreen.h"
#include "OptionsScreen.h"
#include "Player.h"
#include "RecordingSound.h"
#include "StartMenu.h"
#include "TempDir.h"
#include "Wall.h"
#include "WorldTestCamera.h"

namespace {

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class LevelRenderTest : public GLContextTest {
protected:
    TempDir folder{true};
    RecordingSoundService sound;
    CLevel* level = nullptr;
    CPlayer player{0.0f, 1.1f, 0.0f, 0.0f, 1.1f, -10.0f, 0.0f, 1.0f, 0.0f};
    float lightPosition[4] = {0.0f, 10.0f, 0.0f, 1.0f};

    void SetUp() override {
        GLContextTest::SetUp();
        folder.makeFolder("saves");
        level = new CLevel();
        placeCamera(player);
    }
    void TearDown() override {
        delete level;
        GLContextTest::TearDown();
    }

    void renderFrame(int state, bool noGameStarted = false) {
        placeCamera(player);
        level->render(&player, lightPosition, state, noGameStarted, 50.0f, false, false);
    }
};

struct ScreensCase {
    const char* name;
    int state;
    bool noGameStarted;
    // Which screens drew: start menu, in-game menu, options, high scores, load/save.
    bool start, game, options, highScores, loadSave;
};

// Every menu-like screen sounds its click (and clears its flag) when it draws its highlighted
// entry, which shows which screens a frame drew.
TEST_F(LevelRenderTest, EachStateDrawsItsScreensOverTheMenuItCameFrom) {
    const ScreensCase cases[] = {
        {"start menu", STATE_START_MENU, true, true, false, false, false, false},
        {"options from start", STATE_OPTIONS, true, true, false, true, false, false},
        {"options from game", STATE_OPTIONS, false, false, true, true, false, false},
        {"high scores from start", STATE_HIGHSCORES, true, true, false, false, true, false},
        {"high scores from game", STATE_HIGHSCORES, false, false, true, false, true, false},
        {"load from start", STATE_LOAD, true, true, false, false, false, true},
        {"load from game", STATE_LOAD, false, false, true, false, false, true},
        {"playing", STATE_PLAYING, false, false, false, false, false, false},
        {"in-game menu", STATE_GAME_MENU, false, false, true, false, false, false},
        {"name entry: no menu behind", STATE_ENTER_NAME, false, false, false, false, true, false},
        {"save from game", STATE_SAVE, false, false, true, false, false, true},
    };
    for (const ScreensCase& c : cases) {
        SCOPED_TRACE(c.name);
        level->startMenu->menuActive = true;
        level->startMenu->highlight = 0;
        level->gameMenu->highlight = 0;
        level->optionsScreen->optionRow = 0;
        level->highScoreScreen->nameEntry = true;
        level->highScoreScreen->focus = HS_FOCUS_OK;
        level->loadSaveScreen->focus = FOCUS_OK;
        level->startMenu->selectionMoved = true;
        level->gameMenu->selectionMoved = true;
        level->optionsScreen->selectionMoved = true;
        level->highScoreScreen->selectionMoved = true;
        level->loadSaveScreen->selectionMoved = true;

        renderFrame(c.state, c.noGameStarted);

        EXPECT_EQ(!level->startMenu->selectionMoved, c.start) << "start menu";
        EXPECT_EQ(!level->gameMenu->selectionMoved, c.game) << "in-game menu";
        EXPECT_EQ(!level->optionsScreen->selectionMoved, c.options) << "options";
        EXPECT_EQ(!level->highScoreScreen->selectionMoved, c.highScores) << "high scores";
        EXPECT_EQ(!level->loadSaveScreen->selectionMoved, c.loadSave) << "load/save";
    }
}

TEST_F(LevelRenderTest, BannerRunsTenStepsThenTheAutosaveIsWritten) {
    for (bool autosave : {true, false}) {
        SCOPED_TRACE(autosave ? "autosave on" : "autosave off");
        std::remove(folder.file("saves/autosave.sav").c_str());
        level->optionsScreen->autosave = autosave;
        level->levelDone = true;
        for (int step = 1; step <= 9; ++step) {
            // The banner keeps running when the player leaves play meanwhile; drawing it
            // counts nothing down.
            const int state = step < 5 ? STATE_PLAYING : STATE_GAME_MENU;
            renderFrame(state);
            renderFrame(state);
            EXPECT_EQ(level->doneCountdown, 11 - step);
            level->advanceLevelDone(1, &player);
            EXPECT_TRUE(level->levelDone);
            EXPECT_EQ(level->doneCountdown, 10 - step);
        }
        renderFrame(STATE_GAME_MENU);
        EXPECT_FALSE(fileExists(folder.file("saves/autosave.sav"))) << "not before the tenth step";

        level->advanceLevelDone(1, &player);
        EXPECT_FALSE(level->levelDone);
        EXPECT_EQ(level->doneCountdown, 10);
        EXPECT_EQ(fileExists(folder.file("saves/autosave.sav")), autosave);

        std::remove(folder.file("saves/autosave.sav").c_str());
        renderFrame(STATE_PLAYING);
        level->advanceLevelDone(1, &player);
        EXPECT_FALSE(fileExists(folder.file("saves/autosave.sav"))) << "written once per banner";
    }
}

// The banner is drawn on top of everything, also over a menu drawn in the same frame, half-way
// between eye and look-at point (k = 0.5), so it covers the middle of the picture.
TEST_F(LevelRenderTest, BannerIsDrawnInFrontOfEverything) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // A near blocker drawn first fills the depth buffer close to the eye.
    glDisable(GL_TEXTURE_2D);
    glColor3ub(0, 0, 255);
    glBegin(GL_QUADS);
    glVertex3f(-5, -5, -0.5f);
    glVertex3f(5, -5, -0.5f);
    glVertex3f(5, 5, -0.5f);
    glVertex3f(-5, 5, -0.5f);
    glEnd();
    glColor3ub(255, 255, 255);

    level->levelDone = true;
    level->doneCountdown = 5;
    level->render(&player, lightPosition, STATE_GAME_MENU, false, 50.0f, false, false);
    unsigned char pixel[3];
    glReadPixels(512, 384, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255) << "banner missing from the middle of the picture";
    EXPECT_EQ(pixel[2], 255);
    EXPECT_EQ(level->doneCountdown, 5) << "drawing counts nothing down";
}

TEST_F(LevelRenderTest, OccludersAreBuiltFromWallsOnlyWhenOcclusionIsOn) {
    // A wall two units ahead, facing the player.
    const float corners[3][4] = {{-2, 2, 2, -2}, {0, 0, 3, 3}, {-2, -2, -2, -2}};
    level->objects.push_back(new CWall(corners, -1, 1, -1));
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "occlusion on" : "occlusion off");
        player.occlusionOn = on;
        renderFrame(STATE_PLAYING);
        EXPECT_EQ(player.occluders.size(), on ? 1u : 0u);
    }
}

// While the credits run, the world is not drawn: a crate in mid-push does not move on.
// While the credits roll, they alone move on: no crate, no banner.
TEST_F(LevelRenderTest, CreditsFramesDrawNothingElse) {
    CDoriZor* crate = new CDoriZor(-0.5f, 0.0f, -5.0f, -1, 1);
    crate->moving = true;
    crate->step[0] = 0.1f;
    level->objects.push_back(crate);
    level->levelDone = true;

    for (bool fromStartMenu : {true, false}) {
        level->startMenu->exitChosen = fromStartMenu;
        level->gameMenu->exitChosen = !fromStartMenu;
        for (int i = 0; i < 3; ++i) {
            level->advanceLevelDone(1, &player);
            level->advanceAnimations(1, STATE_PLAYING, false, 50.0f);
            renderFrame(STATE_PLAYING);
        }
    }
    EXPECT_EQ(crate->frame, 0);
    EXPECT_FLOAT_EQ(crate->pos[0], 0.0f);
    EXPECT_EQ(level->doneCountdown, 10) << "no banner either";
    EXPECT_FALSE(level->creditsScreen->finished);
    EXPECT_FLOAT_EQ(level->creditsScreen->scrollOffset, 6 * 2.0f) << "the roll ran one step per update";
}

}  // namespace
