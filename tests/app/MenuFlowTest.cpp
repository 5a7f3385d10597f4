// The menus as a player meets them through the real game: what the in-game menu opens on,
// what one stray Enter does, Escape in play, leaving a run that ranks, the level list from
// both menus, name panels, the save screen's focus, options rows, held keys,
// the pointer and the HUD's saved/loaded message.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameFixture.h"
#include "GameMenu.h"
#include "HighScoreScreen.h"
#include "Hud.h"
#include "KeyRepeat.h"
#include "Level.h"
#include "LevelSelectScreen.h"
#include "LoadSaveScreen.h"
#include "OptionsScreen.h"
#include "Player.h"
#include "Settings.h"
#include "StartMenu.h"

namespace {
class MenuFlowTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        folder.makeFolder("saves");
    }
    // A new game from the start menu, then some pushes made.
    void playWithMoves(int moves)
    {
        game().level->startMenu->menuActive = true;
        game().level->startMenu->highlight = 0;
        driver->key(13);
        ASSERT_EQ(game().state, STATE_PLAYING);
        game().level->moveCount = moves;
    }
    void type(const std::string& text)
    {
        for (char c : text)
            driver->key(static_cast<unsigned char>(c));
    }
    CGameMenu& menu() { return *game().level->gameMenu; }
    CLoadSaveScreen& saveScreen() { return *game().level->loadSaveScreen; }
    CHighScoreScreen& scores() { return *game().level->highScoreScreen; }
};
}

TEST_F(MenuFlowTest, TheInGameMenuOpensOnResumeWheneverItOpens)
{
    playWithMoves(0);
    driver->key(27);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    EXPECT_EQ(menu().highlight, GAME_ENTRY_RESUME);
    // Into the save screen and back with Escape: again on Resume.
    driver->key(GAME_KEY_DOWN);
    driver->key(GAME_KEY_DOWN);
    driver->key(GAME_KEY_DOWN);
    driver->key(13);
    ASSERT_EQ(game().state, STATE_SAVE);
    driver->key(27);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    EXPECT_EQ(menu().highlight, GAME_ENTRY_RESUME);
    driver->key(13);
    EXPECT_EQ(game().state, STATE_PLAYING);
}

TEST_F(MenuFlowTest, AStrayEnterNeverThrowsTheRunAway)
{
    playWithMoves(0);
    game().level->currentLevel = 1;  // no level solved: Escape leads straight to the menu
    game().level->moveCount = 42;
    driver->key(27);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    // New Game with moves that no save holds: two Enters ask, then cancel.
    driver->key(GAME_KEY_DOWN);
    driver->key(13);
    driver->key(13);
    EXPECT_EQ(game().state, STATE_GAME_MENU);
    EXPECT_EQ(game().level->moveCount, 42);
    EXPECT_EQ(menu().confirming, -1);

    // Typing a save name with the focus on the list, then Enter twice, saves it and plays on.
    menu().highlight = GAME_ENTRY_SAVE;
    driver->key(13);
    ASSERT_EQ(game().state, STATE_SAVE);
    type("abcdefghij");
    EXPECT_EQ(saveScreen().typedName, "abcdefghij");
    driver->key(13);
    driver->key(13);
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_EQ(game().level->moveCount, 42);
    EXPECT_TRUE(std::ifstream("saves/abcdefghij.sav").good());

    // Saved: New Game now starts without asking.
    driver->key(27);
    menu().highlight = GAME_ENTRY_NEW_GAME;
    driver->key(13);
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_EQ(game().level->moveCount, 0);
}

TEST_F(MenuFlowTest, ConfirmedExitRollsTheCredits)
{
    playWithMoves(5);
    driver->key(27);
    menu().highlight = GAME_ENTRY_EXIT;
    driver->key(13);
    EXPECT_FALSE(menu().exitChosen);
    driver->key(GAME_KEY_LEFT);
    driver->key(13);
    EXPECT_TRUE(menu().exitChosen);
}

TEST_F(MenuFlowTest, AfterSavingIntoAnEmptyFolderTheNextVisitStartsOnTheList)
{
    playWithMoves(1);
    driver->key(27);
    menu().highlight = GAME_ENTRY_SAVE;
    driver->key(13);
    ASSERT_EQ(saveScreen().focus, FOCUS_CANCEL);
    type("one");
    driver->key(13);
    driver->key(13);
    ASSERT_EQ(game().state, STATE_PLAYING);
    driver->key(27);
    menu().highlight = GAME_ENTRY_SAVE;
    driver->key(13);
    ASSERT_EQ(game().state, STATE_SAVE);
    EXPECT_EQ(saveScreen().focus, FOCUS_LIST);
    EXPECT_EQ(saveScreen().fileNames, std::vector<std::string>{"one.sav"});
}

// Escape in the middle of a run that would rank pauses it: the in-game menu opens on Resume,
// and no Enter there records the run.
TEST_F(MenuFlowTest, EscapeMidRunOpensTheMenuEvenWhenTheRunWouldRank)
{
    playWithMoves(22);
    game().level->currentLevel = 5;  // four levels solved and an empty list: it would rank
    game().level->levelStartTime = gameTimeNow() - 60;
    driver->key(27);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    EXPECT_FALSE(scores().nameEntry);
    EXPECT_EQ(menu().highlight, GAME_ENTRY_RESUME);
    driver->key(13);
    EXPECT_EQ(game().state, STATE_PLAYING);
    driver->key(27);
    driver->key(27);
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_TRUE(scores().entries.empty());
    EXPECT_EQ(game().level->moveCount, 22);
}

// Leaving a run that ranks through New Game, Load, Levels or Exit asks for the name once,
// after the question about unsaved moves; the list follows, then where the player was going.
TEST_F(MenuFlowTest, LeavingARankedRunNamesItAfterTheQuestion)
{
    struct LeaveCase {
        const char* name;
        int entry;
        int stateAfter;
    };
    const LeaveCase cases[] = {
        {"New Game", GAME_ENTRY_NEW_GAME, STATE_PLAYING},
        {"Load", GAME_ENTRY_LOAD, STATE_LOAD},
        {"Levels", GAME_ENTRY_LEVELS, STATE_LEVEL_SELECT},
        {"Exit", GAME_ENTRY_EXIT, STATE_GAME_MENU},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        startGame();
        folder.makeFolder("saves");
        playWithMoves(22);
        game().level->currentLevel = 5;
        game().level->levelStartTime = gameTimeNow() - 60;
        const size_t before = scores().entries.size();
        driver->key(27);
        menu().highlight = c.entry;
        driver->key(13);
        ASSERT_EQ(menu().confirming, c.entry) << "moves since the last save: the question first";
        driver->key(GAME_KEY_LEFT);
        driver->key(13);
        ASSERT_EQ(game().state, STATE_ENTER_NAME);
        EXPECT_FALSE(menu().exitChosen) << "the credits wait for the name";
        type("Ann");
        driver->key(13);
        driver->key(13);
        ASSERT_EQ(game().state, STATE_HIGHSCORES);
        ASSERT_EQ(scores().entries.size(), before + 1);
        std::ifstream list("hs.lst");
        std::string firstLine;
        std::getline(list, firstLine);
        EXPECT_EQ(firstLine.rfind("Ann:4:22:", 0), 0u) << "the list's lines keep their format: " << firstLine;
        driver->key(13);
        EXPECT_EQ(game().state, c.stateAfter);
        if (c.entry == GAME_ENTRY_EXIT) EXPECT_TRUE(menu().exitChosen);
        if (c.entry == GAME_ENTRY_NEW_GAME) EXPECT_EQ(game().level->moveCount, 0);
    }
}

// Escape in the name panel skips the name and goes straight on; a run that goes on after all
// (the load screen left) is not asked again for the same result, only for a better one.
TEST_F(MenuFlowTest, ARunsResultIsOfferedOnce)
{
    playWithMoves(22);
    game().level->currentLevel = 5;
    game().level->levelStartTime = gameTimeNow() - 60;
    auto leaveByLoad = [&] {
        driver->key(27);
        menu().highlight = GAME_ENTRY_LOAD;
        driver->key(13);
        driver->key(GAME_KEY_LEFT);
        driver->key(13);
    };
    leaveByLoad();
    ASSERT_EQ(game().state, STATE_ENTER_NAME);
    driver->key(27);
    EXPECT_EQ(game().state, STATE_LOAD);
    EXPECT_TRUE(scores().entries.empty());
    driver->key(27);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    driver->key(27);
    ASSERT_EQ(game().state, STATE_PLAYING);
    EXPECT_EQ(game().level->moveCount, 22);

    leaveByLoad();
    EXPECT_EQ(game().state, STATE_LOAD) << "the same result is not offered again";
    driver->key(27);
    driver->key(27);
    ASSERT_EQ(game().state, STATE_PLAYING);
    game().level->currentLevel = 6;  // a level more is a better result
    leaveByLoad();
    EXPECT_EQ(game().state, STATE_ENTER_NAME);
}

TEST_F(MenuFlowTest, AResumedNamePanelTakesEveryLetter)
{
    playWithMoves(3);
    game().level->currentLevel = 2;
    game().level->levelStartTime = gameTimeNow() - 30;
    driver->key(27);
    menu().highlight = GAME_ENTRY_LOAD;
    driver->key(13);
    driver->key(GAME_KEY_LEFT);
    driver->key(13);
    ASSERT_EQ(game().state, STATE_ENTER_NAME);
    type("Tester");
    driver->key(13);                    // confirmed, focus on OK
    driver->key(GAME_KEY_RIGHT);    // Not yet
    driver->key(13);
    ASSERT_EQ(game().state, STATE_LOAD);
    driver->key(27);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    menu().highlight = GAME_ENTRY_HIGH_SCORE;
    driver->key(13);
    ASSERT_EQ(game().state, STATE_HIGHSCORES);
    ASSERT_TRUE(scores().nameEntry);
    type("hi");
    EXPECT_EQ(scores().pendingEntry.name, "Testerhi");
    driver->key(8);
    EXPECT_EQ(scores().pendingEntry.name, "Testerh");
}

// The level list from the in-game menu, over that menu: Home and End go to the first and last
// level, and Escape goes back to the menu it came from.
TEST_F(MenuFlowTest, TheInGameMenuOpensTheLevelList)
{
    for (int n = 1; n <= 4; ++n) {
        char name[32], title[48];
        std::snprintf(name, sizeof name, "maps/level%02d.s3d", n);
        std::snprintf(title, sizeof title, "// Cold Crates level %d: Room %d\n", n, n);
        folder.write(name, title);
    }
    folder.write("progress.lst", "reached:4\n");
    playWithMoves(0);
    driver->key(27);
    driver->key(GAME_KEY_UP);
    driver->key(GAME_KEY_UP);
    ASSERT_EQ(menu().highlight, GAME_ENTRY_LEVELS);
    driver->key(13);
    ASSERT_EQ(game().state, STATE_LEVEL_SELECT);
    CLevelSelectScreen& list = *game().level->levelSelectScreen;
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(list.highlight, 3);
    driver->frame();
    driver->key(GAME_KEY_HOME);
    EXPECT_EQ(list.highlight, 0);
    driver->key(GAME_KEY_END);
    EXPECT_EQ(list.highlight, 3);
    driver->key(GAME_KEY_PAGE_UP);
    EXPECT_EQ(list.highlight, 0);
    driver->key(27);
    EXPECT_EQ(game().state, STATE_GAME_MENU);

    // With moves not in any save, Levels asks first; Cancel keeps the run.
    game().level->moveCount = 5;
    menu().highlight = GAME_ENTRY_LEVELS;
    driver->key(13);
    EXPECT_EQ(menu().confirming, GAME_ENTRY_LEVELS);
    driver->key(13);
    EXPECT_EQ(game().state, STATE_GAME_MENU);
    EXPECT_EQ(game().level->moveCount, 5);
}

// Back from a screen the start menu opened, its highlight is on the entry that opened it.
TEST_F(MenuFlowTest, TheStartMenuShowsTheEntryThatWasChosen)
{
    CStartMenu& start = *game().level->startMenu;
    start.menuActive = true;
    start.highlight = 0;
    for (int i = 0; i < 3; ++i)
        driver->key(GAME_KEY_DOWN);
    driver->key(13);
    ASSERT_EQ(game().state, STATE_OPTIONS);
    driver->key(27);
    ASSERT_EQ(game().state, STATE_START_MENU);
    EXPECT_EQ(start.highlight, 3);
    driver->key(GAME_KEY_DOWN);
    driver->key(13);
    ASSERT_EQ(game().state, STATE_LEVEL_SELECT);
    driver->key(GAME_KEY_END);
    driver->key(27);
    ASSERT_EQ(game().state, STATE_START_MENU);
    EXPECT_EQ(start.highlight, 4);
}

TEST_F(MenuFlowTest, OptionsShowTheSettingsInForce)
{
    playWithMoves(0);
    COptionsScreen& options = *game().level->optionsScreen;
    // Autosave off with OK, then a later visit left with Escape.
    driver->key(27);
    menu().highlight = GAME_ENTRY_OPTIONS;
    driver->key(13);
    ASSERT_EQ(game().state, STATE_OPTIONS);
    options.optionRow = 4;
    driver->key(GAME_KEY_RIGHT);
    options.optionRow = 11;  // OK
    driver->key(13);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    EXPECT_FALSE(options.autosave);
    menu().highlight = GAME_ENTRY_OPTIONS;
    driver->key(13);
    driver->key(27);
    menu().highlight = GAME_ENTRY_OPTIONS;
    driver->key(13);
    EXPECT_EQ(options.rowText(4), "<off>");
    EXPECT_FALSE(options.autosave);
    driver->key(27);

    // F7 in play switches the technical display; the row shows it, and OK keeps it.
    driver->key(27);
    ASSERT_EQ(game().state, STATE_PLAYING);
    bool before = options.showTechInfo;
    driver->key(GAME_KEY_F7);
    driver->key(27);
    menu().highlight = GAME_ENTRY_OPTIONS;
    driver->key(13);
    EXPECT_EQ(options.rowText(5), before ? "<off>" : "<on>");
    options.optionRow = 11;  // OK
    driver->key(13);
    EXPECT_EQ(options.showTechInfo, !before);
}

// The Movement row, reached with the arrow keys, switches between steps and free walking
// with OK (not with Escape), and the settings file keeps it.
TEST_F(MenuFlowTest, TheMovementRowSwitchesStepsAndFreeAndTheSettingsFileKeepsIt)
{
    playWithMoves(0);
    driver->useSteps(true);
    useSettingsFile(folder.file("settings.cfg").c_str());
    COptionsScreen& options = *game().level->optionsScreen;
    auto openOptions = [&] {
        driver->key(27);
        menu().highlight = GAME_ENTRY_OPTIONS;
        driver->key(13);
        ASSERT_EQ(game().state, STATE_OPTIONS);
        driver->key(GAME_KEY_UP);  // from the first row round to OK
        driver->key(GAME_KEY_UP);  // the row above OK
        ASSERT_EQ(options.optionRow, 10);
    };
    struct Case {
        bool ok;           // leave with OK, else with Escape
        bool stepsAfter;
        const char* shown;
        const char* saved;  // the movement line of the file after it
    } cases[] = {
        {true, false, "<free>", "movement = free"},
        {false, false, "<steps>", "movement = free"},
        {true, true, "<steps>", "movement = steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        openOptions();
        driver->key(GAME_KEY_RIGHT);
        EXPECT_EQ(options.rowText(10), c.shown);
        if (c.ok) {
            driver->key(GAME_KEY_DOWN);
            driver->key(13);
        } else {
            driver->key(27);
        }
        ASSERT_EQ(game().state, STATE_GAME_MENU);
        EXPECT_EQ(currentSettings().stepMovement, c.stepsAfter);
        std::ifstream file(folder.file("settings.cfg"));
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_NE(text.str().find(std::string("\n") + c.saved + "\n"), std::string::npos) << text.str();
        driver->key(27);  // back to play
        ASSERT_EQ(game().state, STATE_PLAYING);
    }
    useSettingsFile(nullptr);
}

TEST_F(MenuFlowTest, MouseRowsReachTheViewThroughTheMotionPath)
{
    playWithMoves(0);
    CPlayer& player = *game().player;
    auto heading = [&] { return std::atan2(player.centre->x - player.eye->x, player.centre->z - player.eye->z); };
    auto lift = [&] { return player.centre->y - player.eye->y; };
    // One motion right and up of the centre, at the speed and direction in force.
    auto look = [&](float& turned, float& raised) {
        float headingBefore = heading(), liftBefore = lift();
        driver->motion(440, 290);
        turned = std::remainder(heading() - headingBefore, 2.0f * static_cast<float>(M_PI));
        raised = lift() - liftBefore;
    };
    float standardTurn = 0, standardRaise = 0;
    look(standardTurn, standardRaise);
    ASSERT_NE(standardTurn, 0.0f);
    ASSERT_GT(standardRaise, 0.0f);

    // Mouse speed 200% and invert on, chosen with keys on the options screen, then OK and resume.
    driver->key(27);
    menu().highlight = GAME_ENTRY_OPTIONS;
    driver->key(13);
    ASSERT_EQ(game().state, STATE_OPTIONS);
    COptionsScreen& options = *game().level->optionsScreen;
    while (options.optionRow != 8)
        driver->key(GAME_KEY_DOWN);
    for (int step = 0; step < 4; ++step)
        driver->key(GAME_KEY_RIGHT);
    driver->key(GAME_KEY_DOWN);
    driver->key(GAME_KEY_RIGHT);
    EXPECT_EQ(options.rowText(8), "<200%>");
    EXPECT_EQ(options.rowText(9), "<on>");
    while (options.optionRow != 11)  // down past Movement to OK
        driver->key(GAME_KEY_DOWN);
    driver->key(13);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    driver->key(27);
    ASSERT_EQ(game().state, STATE_PLAYING);

    float turned = 0, raised = 0;
    look(turned, raised);
    EXPECT_NEAR(turned, 2.0f * standardTurn, 1e-3f) << "twice the turn for the same motion";
    EXPECT_LT(raised, 0.0f) << "moving the mouse up looks down";
    EXPECT_NEAR(raised, -2.0f * standardRaise, 1e-3f);
}

TEST_F(MenuFlowTest, HeldKeysRepeatInMenusAndNames)
{
    playWithMoves(0);
    driver->key(27);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    driver->setFrameSeconds(0.04);
    // Down held for the repeat delay and a little more: one move, then repeats.
    driver->keyDown(GAME_KEY_DOWN, true);
    EXPECT_EQ(menu().highlight, 1);
    driver->frames(10);  // 0.40 s: not yet repeating
    EXPECT_EQ(menu().highlight, 1);
    driver->frames(4);   // 0.56 s: repeats due at 0.45, 0.50 and 0.55
    EXPECT_EQ(menu().highlight, 4);
    driver->keyDown(GAME_KEY_DOWN, false);
    driver->frames(20);
    EXPECT_EQ(menu().highlight, 4);

    // A letter held in a save name, and Backspace held after it.
    menu().highlight = GAME_ENTRY_SAVE;
    driver->key(13);
    ASSERT_EQ(game().state, STATE_SAVE);
    driver->keyDown('x', true);
    driver->frames(14);  // 0.56 s
    driver->keyDown('x', false);
    EXPECT_EQ(saveScreen().typedName, "xxxx");
    driver->keyDown(8, true);
    driver->frames(13);  // 0.52 s
    driver->keyDown(8, false);
    EXPECT_EQ(saveScreen().typedName, "x");

    // Enter and Escape never repeat.
    driver->keyDown(27, true);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    driver->frames(20);
    driver->keyDown(27, false);
    EXPECT_EQ(game().state, STATE_GAME_MENU);
}

TEST_F(MenuFlowTest, KeysHeldInPlayDoNotRepeat)
{
    playWithMoves(0);
    driver->setFrameSeconds(0.1);
    driver->keyDown('x', true);
    driver->frames(10);
    driver->keyDown('x', false);
    EXPECT_EQ(game().state, STATE_PLAYING);
    // Held into the menu from play: nothing repeats there either.
    driver->keyDown(GAME_KEY_DOWN, true);
    driver->key(27);
    driver->frames(10);
    driver->keyDown(GAME_KEY_DOWN, false);
    EXPECT_EQ(menu().highlight, GAME_ENTRY_RESUME);
}

TEST_F(MenuFlowTest, QuickSaveAndLoadSayWhatHappened)
{
    playWithMoves(4);
    EXPECT_EQ(game().level->hud->message.current(), "");
    driver->key(GAME_KEY_F8);
    EXPECT_EQ(game().level->hud->message.current(), "Saved");
    driver->frames(5);
    driver->advanceSeconds(1.0);
    EXPECT_EQ(game().level->hud->message.current(), "Saved");
    driver->advanceSeconds(1.1);
    EXPECT_EQ(game().level->hud->message.current(), "");
    driver->key(GAME_KEY_F12);
    EXPECT_EQ(game().level->hud->message.current(), "Loaded");
    // Nothing to load: the message says so.
    std::remove("saves/autosave.sav");
    driver->advanceSeconds(3.0);
    driver->key(GAME_KEY_F12);
    EXPECT_NE(game().level->hud->message.current(), "Loaded");
    EXPECT_NE(game().level->hud->message.current(), "");
}

TEST_F(MenuFlowTest, ThePointerLightsAndChoosesEntries)
{
    folder.write("saves/a.sav", "a");
    folder.write("saves/b.sav", "b");
    playWithMoves(0);
    driver->key(27);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    // The test window is 1024x768; the overlay is 800x600. Load Game sits at (120..370, 230..255).
    const float scale = 1024.0f / 800.0f;
    int x = static_cast<int>(200 * scale), y = static_cast<int>(240 * scale);
    float lookBefore = game().player->centre->x;
    driver->motion(x, y);
    EXPECT_EQ(menu().highlight, GAME_ENTRY_LOAD);
    EXPECT_EQ(game().player->centre->x, lookBefore) << "the view does not turn in menus";
    driver->click(x, y);
    EXPECT_EQ(game().state, STATE_LOAD);
    // The wheel moves through the list.
    ASSERT_EQ(saveScreen().listIndex, 0);
    driver->wheel(-1, x, y);
    EXPECT_EQ(saveScreen().listIndex, 1);
    driver->wheel(1, x, y);
    EXPECT_EQ(saveScreen().listIndex, 0);
    EXPECT_EQ(saveScreen().focus, FOCUS_LIST);
    // Cancel of the load screen: (440..565, 405..430).
    driver->click(static_cast<int>(480 * scale), static_cast<int>(415 * scale));
    EXPECT_EQ(game().state, STATE_GAME_MENU);
    // A click on no entry does nothing.
    driver->click(5, 5);
    EXPECT_EQ(game().state, STATE_GAME_MENU);
}
