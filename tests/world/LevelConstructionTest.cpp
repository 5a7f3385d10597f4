// The world before any game: empty lists and fresh counters, the interface textures at fixed
// indexes, and every screen built with the pictures it needs.
#include <gtest/gtest.h>

#include <string>

#include "CreditsScreen.h"
#include "GLTestContext.h"
#include "GameMenu.h"
#include "HighScoreScreen.h"
#include "Hud.h"
#include "Level.h"
#include "LoadSaveScreen.h"
#include "OptionsScreen.h"
#include "StartMenu.h"
#include "TempDir.h"
#include "TextureManager.h"

namespace {

// Each test gets its own CLevel, built after the GL context is set up and deleted before the
// context is torn down, so the level's constructor and destructor both run while the context
// exists.
class LevelConstructionTest : public GLContextTest {
protected:
    TempDir folder{true};  // no textures here: every load fails, the indexes must hold anyway
    // Null until SetUp creates the level; TearDown deletes it.
    CLevel* level = nullptr;

    void SetUp() override {
        GLContextTest::SetUp();
        level = new CLevel();
    }
    void TearDown() override {
        // Deleted before GLContextTest::TearDown runs, so the level goes before its context.
        delete level;
        GLContextTest::TearDown();
    }

    // Maps a texture index to the file name the level recorded for it. An index outside the list,
    // such as -1 or 39 here, gives a text like "<no texture 39>", so a wrong index fails the
    // comparison with a readable message instead of reading past the vector.
    std::string nameOf(int index) const {
        if (index < 0 || index >= static_cast<int>(level->textureNames.size()))
            return "<no texture " + std::to_string(index) + ">";
        return level->textureNames[index];
    }
};

// Checks the constructor's defaults: no objects or lights, level 1, both counters at zero, the
// countdown at 10 and the level not done.
TEST_F(LevelConstructionTest, StartsEmptyWithFreshCounters) {
    EXPECT_TRUE(level->objects.empty());
    EXPECT_TRUE(level->lights.empty());
    EXPECT_EQ(level->currentLevel, 1);
    EXPECT_EQ(level->moveCount, 0);
    EXPECT_EQ(level->levelCount, 0);
    EXPECT_EQ(level->doneCountdown, 10);
    EXPECT_FALSE(level->levelDone);
    const char* keywords[8] = {"floor", "wall", "player", "box", "fridge", "door", "static_objects", "light"};
    // EXPECT_STREQ compares the characters, so the keyword table must hold these eight words in
    // this order.
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(level->keywords[i], keywords[i]);
}

TEST_F(LevelConstructionTest, InterfaceTexturesTakeTheFirstIndexesInOrder) {
    // Exactly 39 interface textures, at indexes 0 to 38. ASSERT stops the test here if the count
    // differs.
    ASSERT_EQ(level->textureNames.size(), 39u);
    // The manager's count matches the name list even though the folder has no files, because every
    // load attempt takes an index whether or not it succeeds.
    EXPECT_EQ(level->textureManager->count(), 39) << "failed loads keep their place";
    EXPECT_EQ(nameOf(0), "textures/level_done.tga");
    EXPECT_EQ(nameOf(1), "textures/mainLoading.bmp");
    // The first and last digit pictures sit nine indexes apart, at 19 and 28.
    EXPECT_EQ(nameOf(19), "textures/no0.tga");
    EXPECT_EQ(nameOf(28), "textures/no9.tga");
    EXPECT_EQ(nameOf(36), "textures/credits_web.tga");
    EXPECT_EQ(nameOf(37), "textures/resume.tga");
    EXPECT_EQ(nameOf(38), "textures/levels.tga");
    // The level-done picture is the first one loaded, at index 0.
    EXPECT_EQ(level->levelDoneTexture, 0);
    // The first texture a level asks for comes right after them.
    EXPECT_EQ(level->loadTexture("textures\\tiles.tga"), 39u);
}

// One expected picture: a label for the failure message, the texture index a screen field holds,
// and the file that index must name.
struct ScreenPicture {
    const char* what;
    int index;
    const char* file;
};

// Reads every screen's texture indexes through nameOf, so a field holding the wrong index shows up
// as the wrong file name.
TEST_F(LevelConstructionTest, EveryScreenGetsItsOwnPictures) {
    // The screens are reached through the level's pointers and only read here.
    const CStartMenu& start = *level->startMenu;
    const CGameMenu& game = *level->gameMenu;
    const COptionsScreen& options = *level->optionsScreen;
    const CHighScoreScreen& scores = *level->highScoreScreen;
    const CLoadSaveScreen& loadSave = *level->loadSaveScreen;
    const CHud& hud = *level->hud;
    const CCreditsScreen& credits = *level->creditsScreen;
    const ScreenPicture pictures[] = {
        {"start loading", start.loadingTexture, "textures/mainLoading.bmp"},
        {"start title", start.titleTexture, "textures/mainTitle.tga"},
        {"start exit", start.exitTexture, "textures/exit.tga"},
        {"start new game", start.newGameTexture, "textures/newgame.tga"},
        {"start load", start.loadGameTexture, "textures/loadgame.tga"},
        {"start save", start.saveGameTexture, "textures/savegame.tga"},
        {"start high score", start.highScoreTexture, "textures/highscore.tga"},
        {"start options", start.optionsTexture, "textures/options.tga"},
        {"game title", game.titleTexture, "textures/mainTitle.tga"},
        {"game exit", game.exitTexture, "textures/exit.tga"},
        {"game new game", game.newGameTexture, "textures/newgame.tga"},
        {"game load", game.loadGameTexture, "textures/loadgame.tga"},
        {"game save", game.saveGameTexture, "textures/savegame.tga"},
        {"game high score", game.highScoreTexture, "textures/highscore.tga"},
        {"game options", game.optionsTexture, "textures/options.tga"},
        {"game resume", game.resumeTexture, "textures/resume.tga"},
        {"game ok", game.okTexture, "textures/ok.tga"},
        {"game cancel", game.cancelTexture, "textures/cancel.tga"},
        {"options title", options.titleTexture, "textures/options.tga"},
        {"options resolution", options.resolutionTexture, "textures/resolution.tga"},
        {"options depth", options.depthTexture, "textures/color.tga"},
        {"options refresh", options.refreshTexture, "textures/refresh.tga"},
        {"options music", options.musicTexture, "textures/music.tga"},
        {"options autosave", options.autosaveTexture, "textures/autosave.tga"},
        {"options tech info", options.techInfoTexture, "textures/tech_info.tga"},
        {"options ok", options.okTexture, "textures/ok.tga"},
        {"scores title", scores.titleTexture, "textures/highscore.tga"},
        {"scores ok", scores.okTexture, "textures/ok.tga"},
        {"scores not yet", scores.notYetTexture, "textures/not_yet.tga"},
        {"load/save load title", loadSave.loadTitleTexture, "textures/loadgame.tga"},
        {"load/save save title", loadSave.saveTitleTexture, "textures/savegame.tga"},
        {"load/save ok", loadSave.okTexture, "textures/ok.tga"},
        {"load/save cancel", loadSave.cancelTexture, "textures/cancel.tga"},
        {"hud info", hud.infoTexture, "textures/info.tga"},
        {"hud digit 0", hud.digitTextures[0], "textures/no0.tga"},
        {"hud digit 5", hud.digitTextures[5], "textures/no5.tga"},
        {"hud digit 9", hud.digitTextures[9], "textures/no9.tga"},
        {"hud colon", hud.colonTexture, "textures/noColon.tga"},
        {"hud tech display", hud.techDisplayTexture, "textures/tech_Display.tga"},
        {"hud true", hud.trueTexture, "textures/true.tga"},
        {"hud false", hud.falseTexture, "textures/false.tga"},
        {"hud tacho", hud.tachoTexture, "textures/tacho.tga"},
        {"hud arrow", hud.arrowTexture, "textures/arrow.tga"},
        {"credits name", credits.nameTexture, "textures/credits_name.tga"},
        {"credits web", credits.webTexture, "textures/credits_web.tga"},
    };
    // p.what in the failure message names the screen field that failed.
    for (const ScreenPicture& p : pictures)
        EXPECT_EQ(nameOf(p.index), p.file) << p.what;
    // A picture shared by several screens is one texture.
    EXPECT_EQ(options.okTexture, scores.okTexture);
    EXPECT_EQ(options.okTexture, loadSave.okTexture);
    // The shared ok picture lands at index 15 of the interface list.
    EXPECT_EQ(options.okTexture, 15);
}

}  // namespace
