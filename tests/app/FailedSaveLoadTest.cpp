// Saves that cannot be written and loads that cannot be read, through the save and load
// screens and the quick keys: the player stays on the screen with the reason (also on
// stderr), the old file stays whole, and a failed load leaves the running game as it was.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "Level.h"
#include "LoadSaveScreen.h"
#include "GameMenu.h"
#include "Player.h"
#include "StartMenu.h"

namespace {

bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FailedSaveLoadTest : public GameTest {
protected:
    void play() {
        game().level->startMenu->menuActive = true;
        driver->key(13);
        ASSERT_EQ(game().state, STATE_PLAYING);
    }
    // Opens the save screen from the in-game menu, types the name and takes OK.
    void saveAs(const char* name) {
        game().state = STATE_SAVE;
        CLoadSaveScreen* screen = game().level->loadSaveScreen;
        screen->loadMode = false;
        screen->refreshList();
        screen->focus = FOCUS_NAME;
        for (const char* c = name; *c; ++c) driver->key(static_cast<unsigned char>(*c));
        driver->key(13);  // confirm the name
        driver->key(13);  // OK
    }
    // Opens the load screen, picks the first file, and takes OK after `meanwhile` has run.
    template <typename Meanwhile>
    void loadFirst(Meanwhile meanwhile) {
        game().state = STATE_LOAD;
        CLoadSaveScreen* screen = game().level->loadSaveScreen;
        screen->loadMode = true;
        screen->refreshList();
        screen->focus = FOCUS_LIST;
        screen->listIndex = 0;
        driver->key(13);
        meanwhile();
        driver->key(13);
    }
    static bool musicStarted(const std::vector<std::string>& commands) {
        for (const std::string& c : commands)
            if (c == "play mynin repeat") return true;
        return false;
    }
};

TEST_F(FailedSaveLoadTest, AMissingSavesFolderIsCreated) {
    play();
    ASSERT_FALSE(isFolder("saves"));
    saveAs("first");
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_NE(readAll("saves/first.sav").find("// played time"), std::string::npos);

    std::remove("saves/first.sav");
    ::rmdir("saves");
    driver->key(GAME_KEY_F8);
    EXPECT_TRUE(game().quickSaveResult);
    EXPECT_NE(readAll("saves/autosave.sav").find("// played time"), std::string::npos);
}

TEST_F(FailedSaveLoadTest, ASaveThatCannotBeWrittenKeepsThePlayerOnTheSaveScreen) {
    struct Case {
        const char* name;
        const char* blocker;  // "saves": a file where the folder belongs; else the saves are read-only
        const char* reasonPart;
    } cases[] = {
        {"a file named saves", "saves", "is not a folder"},
        {"read-only saves", "read-only", "cannot write saves\\old.sav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startGame();
        play();
        std::system("rm -rf saves");
        if (std::string(c.blocker) == "saves") {
            folder.write("saves", "not a folder\n");
        } else {
            folder.write("saves/old.sav", "the old save\n");
            folder.write("saves/autosave.sav", "the old quick save\n");
            ::chmod("saves/old.sav", 0444);
            ::chmod("saves/autosave.sav", 0444);
        }
        driver->key(27);
        ASSERT_EQ(game().state, STATE_GAME_MENU);
        sound.clear();
        testing::internal::CaptureStderr();
        saveAs("old");
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(game().state, STATE_SAVE);
        const std::string& shown = game().level->loadSaveScreen->statusText;
        EXPECT_NE(shown.find(c.reasonPart), std::string::npos) << shown;
        EXPECT_NE(errors.find(c.reasonPart), std::string::npos) << errors;
        EXPECT_FALSE(musicStarted(sound.commands)) << "play does not resume";
        if (isFolder("saves")) EXPECT_EQ(readAll("saves/old.sav"), "the old save\n");
        driver->frame();  // the panel draws the reason

        driver->key(27);  // leaving clears the reason
        EXPECT_EQ(game().state, STATE_GAME_MENU);
        EXPECT_TRUE(game().level->loadSaveScreen->statusText.empty());

        // F8 reports the same failure for the HUD.
        game().state = STATE_PLAYING;
        testing::internal::CaptureStderr();
        driver->key(GAME_KEY_F8);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(game().quickSaveResult);
        EXPECT_FALSE(game().quickSaveReason.empty());
        std::system("rm -rf saves");
    }
}

TEST_F(FailedSaveLoadTest, ALoadThatCannotBeReadLeavesTheRunningGameAsItWas) {
    struct Case {
        const char* name;
        const char* content;  // null: the file is gone by the time OK is taken
        const char* reasonPart;
    } cases[] = {
        {"file gone", nullptr, "cannot open saves\\game.sav"},
        {"not a save game", "hello\n", "is not a complete save game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startGame();
        play();
        folder.write("saves/game.sav", c.content ? c.content : "0 3\n1 1.1 1 1 1.1 0 0 1 0\n1\n");
        game().level->moveCount = 7;
        game().player->eye->x = 3.0f;
        CPlayer* runningPlayer = game().player;
        game().level->objects.push_back(new CObject());  // a new game would empty the world
        driver->key(27);
        sound.clear();
        testing::internal::CaptureStderr();
        loadFirst([&] {
            if (!c.content) std::remove("saves/game.sav");
        });
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(game().state, STATE_LOAD);
        const std::string& shown = game().level->loadSaveScreen->statusText;
        EXPECT_NE(shown.find(c.reasonPart), std::string::npos) << shown;
        EXPECT_NE(errors.find(c.reasonPart), std::string::npos) << errors;
        EXPECT_EQ(game().player, runningPlayer);
        EXPECT_FLOAT_EQ(game().player->eye->x, 3.0f);
        EXPECT_EQ(game().level->moveCount, 7);
        EXPECT_EQ(game().level->objects.size(), 1u) << "the running world is kept";
        EXPECT_FALSE(musicStarted(sound.commands));
        driver->frame();

        // F12 on such a file: nothing changes, and the result says why.
        if (c.content) folder.write("saves/autosave.sav", c.content);
        game().state = STATE_PLAYING;
        testing::internal::CaptureStderr();
        driver->key(GAME_KEY_F12);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(game().quickLoadResult);
        EXPECT_FALSE(game().quickLoadReason.empty());
        EXPECT_EQ(game().level->moveCount, 7);
        std::system("rm -rf saves");
    }
}

}  // namespace

// Level files changed meanwhile into a world the game cannot read (a section keyword the
// reader stops at, a file far too large): a Load or a New Game from the menu used to end
// the process with status 1. Now it leaves the running game as it was and says why.
TEST_F(FailedSaveLoadTest, ChangedLevelFilesNeverEndTheRunningGame) {
    folder.write("maps/level01.s3d", "player:0:1\n1 1.1 2 1 1.1 1 0 1 0\nbox:0:1\n1 0 1\n");
    folder.write("maps/level02.s3d", "box:0:1\n2 0 2\n");
    play();
    saveAs("before");
    ASSERT_EQ(game().state, STATE_PLAYING);
    game().level->moveCount = 4;
    const std::vector<CObject*> world = game().level->objects;
    CPlayer* player = game().player;

    const std::string broken[] = {"box:0:1\n2 0 2\nboxes:0:1\n3 0 3\n", std::string(5 << 20, ' ') + "\n"};
    for (const std::string& text : broken) {
        folder.write("maps/level02.s3d", text);
        testing::internal::CaptureStderr();
        loadFirst([] {});
        std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(game().state, STATE_LOAD) << messages;
        const std::string& status = game().level->loadSaveScreen->statusText;
        EXPECT_TRUE(status.find("unknown section keyword \"boxes\"") != std::string::npos ||
                    status.find("too large to be a level file") != std::string::npos)
            << status;
        EXPECT_EQ(game().level->objects, world);
        EXPECT_EQ(game().player, player);
        EXPECT_EQ(game().level->moveCount, 4);

        game().state = STATE_GAME_MENU;
        game().level->gameMenu->open();
        game().level->gameMenu->highlight = GAME_ENTRY_NEW_GAME;
        game().movesAtLastSave = game().level->moveCount;  // no "progress will be lost" question
        testing::internal::CaptureStderr();
        driver->key(13);
        messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find("the game goes on as it was"), std::string::npos) << messages;
        EXPECT_EQ(game().level->objects, world);
        EXPECT_EQ(game().level->moveCount, 4);
    }
}

// A save of a level the world does not reach (level 100 of a two-level world) is held to the
// last level: it cannot show "Every level done" or enter a score. One made at the finish
// of the game is not loaded: its clock and per-level moves are not in the file.
TEST_F(FailedSaveLoadTest, SavesAreHeldToTheWorldsLevels) {
    folder.write("maps/level01.s3d", "player:0:1\n1 1.1 2 1 1.1 1 0 1 0\nbox:0:1\n1 0 1\n");
    folder.write("maps/level02.s3d", "box:0:1\n2 0 2\n");
    play();
    const struct {
        const char* level;
        bool loaded;
        int currentLevel;
    } cases[] = {{"100", true, 2}, {"3", false, 1}, {"2", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        game().level->currentLevel = 1;
        folder.write("saves/autosave.sav", std::string("0 3\n1 1.1 2 1 1.1 1 0 1 0\n") + c.level + "\n");
        testing::internal::CaptureStderr();
        driver->key(GAME_KEY_F12);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(game().quickLoadResult, c.loaded) << game().quickLoadReason;
        EXPECT_EQ(game().level->currentLevel, c.currentLevel);
        EXPECT_FALSE(game().level->gameFinished());
        if (!c.loaded) EXPECT_EQ(game().quickLoadReason, "the save is of a finished game");
    }
}
