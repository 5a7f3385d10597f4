// Replacing the whole game for a new display mode, also from inside the key handling of the
// game being replaced (run this program under AddressSanitizer to see any use after free).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Callbacks.h"
#include "GameFixture.h"
#include "GameMenu.h"
#include "Level.h"
#include "Player.h"

namespace {
// Asks for a new game from inside the running key handler, the way the options screen does.
class RecreateOnMusic : public RecordingSoundService {
public:
    bool armed = true;
    void command(const char* commandString) override
    {
        RecordingSoundService::command(commandString);
        if (armed && std::string(commandString) == "play mynin repeat") {
            armed = false;
            recreateGame("800x600:32@60", false);
            pendingAfterCall = gameRecreationPending();
        }
    }
    bool pendingAfterCall = false;
};

// A game in progress, with no autosave to fall back on.
void playSomeMoves(CGame& game, int moves)
{
    game.level->moveCount = moves;
    game.player->eye->x = 2.5f;
}

const std::vector<std::string> OPENS = {
    "open sounds/gaga.mp3 alias mynin",   "open sounds/door.wav alias mydoor",
    "open sounds/done.wav alias levelDone", "open sounds/push.wav alias PushBox",
    "open sounds/fridge.wav alias inFridge",
};
}

TEST_F(GameTest, RecreationAskedInsideAKeyHandlerWaitsUntilTheHandlerHasReturned)
{
    folder.makeFolder("saves");
    playSomeMoves(game(), 4);
    game().state = STATE_GAME_MENU;
    game().noGameStarted = false;

    RecreateOnMusic sound;
    driver->key(27);  // resume: the handler sends the music command, then sets the state
    EXPECT_TRUE(sound.pendingAfterCall) << "the replacement must wait for the handler";
    EXPECT_FALSE(gameRecreationPending());

    // The new game: in the in-game menu, going on from the old one's state in memory.
    ASSERT_NE(theGame, nullptr);
    EXPECT_EQ(game().state, STATE_GAME_MENU);
    EXPECT_FALSE(game().noGameStarted);
    EXPECT_EQ(game().level->moveCount, 4);
    EXPECT_FLOAT_EQ(game().player->eye->x, 2.5f);
    std::vector<std::string> expected = {"play mynin repeat"};
    expected.insert(expected.end(), OPENS.begin(), OPENS.end());
    EXPECT_EQ(sound.commands, expected);

    // It runs frames and takes keys like the first one.
    driver->frames(3);
    driver->key(27);
    EXPECT_EQ(game().state, STATE_PLAYING);
}

TEST_F(GameTest, RecreationInsideAnOpenScopeKeepsTheOldGameUntilTheScopeCloses)
{
    CGame* old = theGame;
    {
        CGameCallbackScope outer;
        {
            CGameCallbackScope inner;
            recreateGame("640x480:16@60", true);
        }
        EXPECT_TRUE(gameRecreationPending()) << "only the outermost scope may replace the game";
        EXPECT_EQ(theGame, old);
        old->state = STATE_OPTIONS;  // still a live object
    }
    EXPECT_FALSE(gameRecreationPending());
    EXPECT_EQ(game().state, STATE_START_MENU);
    EXPECT_TRUE(game().noGameStarted);
}

TEST_F(GameTest, RecreationOutsideAnyCallbackReplacesAtOnce)
{
    struct Case {
        bool noGameStarted;
        int state;
    } cases[] = {{true, STATE_START_MENU}, {false, STATE_GAME_MENU}};
    for (const Case& c : cases) {
        sound.clear();
        recreateGame("1024x768:16@50", c.noGameStarted);
        ASSERT_NE(theGame, nullptr);
        EXPECT_EQ(game().state, c.state);
        EXPECT_EQ(game().noGameStarted, c.noGameStarted);
        EXPECT_EQ(sound.commands, OPENS);
        EXPECT_EQ(game().level->moveCount, 0);
        driver->frame();
    }
}

TEST_F(GameTest, RecreationWithANullModeStillGivesAWorkingGame)
{
    recreateGame(nullptr, false);
    ASSERT_NE(theGame, nullptr);
    EXPECT_EQ(game().state, STATE_GAME_MENU);
    driver->frames(2);
}

// Level files changed meanwhile into ones the game cannot read: the new window's game starts
// at the start menu with a message instead of ending the program.
TEST_F(GameTest, RecreationWithUnreadableLevelFilesGivesTheStartMenu)
{
    folder.write("maps/level01.s3d", "box:0:1\n1 0 1\ncrates:0:1\n2 0 2\n");
    testing::internal::CaptureStderr();
    recreateGame("1024x768:16@50", false);
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_NE(theGame, nullptr);
    EXPECT_EQ(game().state, STATE_START_MENU);
    EXPECT_TRUE(game().noGameStarted);
    EXPECT_NE(messages.find("the game in progress cannot be taken over"), std::string::npos) << messages;
    driver->frame();
}
