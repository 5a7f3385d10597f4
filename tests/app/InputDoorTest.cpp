// The input door: what the window system sends reaches the game only as game events through
// CGame::handleEvent, each seen by the event observer; played time follows the time steps, so
// the same stream handed to a new game plays the same seconds.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <ctime>
#include <limits>
#include <vector>

#include "Callbacks.h"
#include "Clock.h"
#include "GameEvents.h"
#include "GameFixture.h"
#include "GameMenu.h"
#include "Level.h"
#include "LoadSaveScreen.h"
#include "Player.h"
#include "ScreenTable.h"
#include "StartMenu.h"
#include "Window.h"

namespace {
class InputDoorTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        seen.clear();
        setEventObserver([this](const SGameEvent& event) { seen.push_back(event); });
    }
    void TearDown() override
    {
        setEventObserver(nullptr);
        GameTest::TearDown();
    }
    // A key as the window system sends it: down, then up.
    static void press(unsigned char key)
    {
        deliverKeyboard(key, true);
        deliverKeyboard(key, false);
    }
    static void pressSpecial(int glutKey)
    {
        deliverSpecial(glutKey, true);
        deliverSpecial(glutKey, false);
    }
    int seenOf(GameEventKind kind) const
    {
        int count = 0;
        for (const SGameEvent& event : seen)
            count += event.kind == kind;
        return count;
    }
    int playedSeconds() const { return static_cast<int>(std::difftime(gameTimeNow(), theGame->level->levelStartTime)); }

    std::vector<SGameEvent> seen;
};
}

// A keyboard session sent as GLUT's callbacks would send it: keys, the pointer, the wheel, a
// focus loss, a resize. Each becomes the events the observer sees, in order, and the game acts
// on them; with the door closed the same session changes nothing.
TEST_F(InputDoorTest, AWholeSessionReachesTheGameOnlyThroughItsOneEntry)
{
    folder.write("saves/a.sav", "a");
    folder.write("saves/b.sav", "b");
    game().level->startMenu->menuActive = true;
    pressSpecial(GLUT_KEY_DOWN);
    EXPECT_EQ(game().level->startMenu->highlight, 1);
    pressSpecial(GLUT_KEY_UP);
    press('\r');
    ASSERT_EQ(game().state, STATE_PLAYING);
    driver->frame();
    const float lookBefore = game().player->centre->x;
    deliverMotion(520, 300);
    EXPECT_NE(game().player->centre->x, lookBefore) << "the pointer looks around in play";
    const float zBefore = game().player->eye->z;
    deliverKeyboard('w', true);
    driver->frames(10);
    deliverKeyboard('w', false);
    EXPECT_NE(game().player->eye->z, zBefore) << "a held W walks";
    deliverViewChange(true, false);  // the focus went to another window
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    game().level->gameMenu->highlight = GAME_ENTRY_LOAD;
    game().level->gameMenu->unsavedProgress = false;
    game().movesAtLastSave = game().level->moveCount;
    press('\r');
    ASSERT_EQ(game().state, STATE_LOAD);
    ASSERT_EQ(game().level->loadSaveScreen->listIndex, 0);
    deliverMouse(4, GLUT_DOWN, 400, 300);  // the wheel, a notch towards the player
    deliverMouse(4, GLUT_UP, 400, 300);
    EXPECT_EQ(game().level->loadSaveScreen->listIndex, 1);
    deliverReshape(640, 480);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);

    EXPECT_EQ(seenOf(EVENT_KEY_DOWN), 5);  // Down, Up, Enter, W, Enter
    EXPECT_EQ(seenOf(EVENT_KEY_UP), 5);
    EXPECT_EQ(seenOf(EVENT_POINTER_MOVE), 1);
    EXPECT_EQ(seenOf(EVENT_WHEEL), 1);
    EXPECT_EQ(seenOf(EVENT_FOCUS), 1);
    EXPECT_EQ(seenOf(EVENT_VIEW), 1);
    EXPECT_EQ(seenOf(EVENT_RESIZE), 1);
    EXPECT_EQ(seenOf(EVENT_TIME_STEP), 11);  // one per frame
    EXPECT_EQ(seenOf(EVENT_BUTTON_DOWN) + seenOf(EVENT_BUTTON_UP), 0);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, EVENT_KEY_DOWN);
    EXPECT_EQ(seen[0].key, GAME_KEY_DOWN);
    EXPECT_EQ(seen[2].key, GAME_KEY_UP);

    // The door closed: the window system's input has no other way into the game.
    WindowCallbacks closed = {};
    registerWindowCallbacks(closed);
    seen.clear();
    pressSpecial(GLUT_KEY_DOWN);
    press(27);
    deliverMouse(4, GLUT_DOWN, 400, 300);
    deliverViewChange(false, false);
    deliverIdle();
    EXPECT_EQ(game().state, STATE_LOAD);
    EXPECT_EQ(game().level->loadSaveScreen->listIndex, 1);
    EXPECT_FALSE(game().outOfView);
    EXPECT_TRUE(seen.empty());
    registerGameCallbacks();
}

// Played time is made of the time steps alone: the events of a run handed to a new game (no
// frame drawn, the counter standing still) give the same played seconds, and time out of view
// adds none.
TEST_F(InputDoorTest, PlayedSecondsFollowTheTimeStepsOfAStream)
{
    game().level->startMenu->menuActive = true;
    driver->setFrameSeconds(0.37);
    press('\r');
    ASSERT_EQ(game().state, STATE_PLAYING);
    driver->frames(30);              // 11.1 s
    driver->advanceSeconds(2.5);     // a slow frame
    driver->frame();                 // 2.87 s more
    deliverViewChange(false, false); // minimised: the menu, and no time counts
    driver->idleHidden(20, 1.0);
    deliverViewChange(true, true);
    press(27);                       // back into play
    driver->frames(5);               // 1.85 s
    const int played = playedSeconds();
    EXPECT_EQ(played, 15);
    const std::vector<SGameEvent> stream = seen;

    startGame();
    setEventObserver(nullptr);
    game().level->startMenu->menuActive = true;
    for (const SGameEvent& event : stream)
        theGame->handleEvent(event);
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_EQ(playedSeconds(), played);
}

// A state without a row would take no keys and show nothing: every state has one.
TEST(ScreenTable, EveryStateHasItsRow)
{
    for (int state : {STATE_START_MENU, STATE_OPTIONS, STATE_HIGHSCORES, STATE_LOAD, STATE_PLAYING,
                      STATE_GAME_MENU, STATE_ENTER_NAME, STATE_SAVE, STATE_LEVEL_SELECT}) {
        const SScreenRow& row = screenRow(state);
        EXPECT_EQ(row.state, state);
        EXPECT_NE(row.key, nullptr) << state;
        EXPECT_EQ(row.screen == nullptr, state == STATE_PLAYING) << state;
    }
    EXPECT_EQ(screenRow(-1).key, nullptr);
    EXPECT_EQ(screenRow(42).screen, nullptr);
}

// Events may come from a file: keys without a name, kinds this game does not know, places far
// outside any window, sizes of nothing and steps that are no time change nothing or are held
// to what a window could have sent.
TEST_F(InputDoorTest, EventsNoWindowCouldSendAreHeldOrIgnored)
{
    const int far = std::numeric_limits<int>::max(), farBack = std::numeric_limits<int>::min();
    const double startSeconds = gameSeconds();
    for (int state : {STATE_START_MENU, STATE_LOAD, STATE_PLAYING}) {
        SCOPED_TRACE(state);
        game().state = state;
        const SGameEvent events[] = {
            {EVENT_KEY_DOWN, 99999, 0, 0, 0.0},
            {EVENT_KEY_DOWN, -5, 0, 0, 0.0},
            {EVENT_KEY_UP, far, 0, 0, 0.0},
            {static_cast<GameEventKind>(200), GAME_KEY_ENTER, 0, 0, 0.0},
            {EVENT_KIND_COUNT, GAME_KEY_ENTER, 0, 0, 0.0},
            {EVENT_POINTER_MOVE, 0, far, farBack, 0.0},
            {EVENT_BUTTON_DOWN, POINTER_LEFT, farBack, far, 0.0},
            {EVENT_BUTTON_DOWN, 77, 10, 10, 0.0},
            {EVENT_WHEEL, farBack, far, far, 0.0},
            {EVENT_RESIZE, 0, 0, -3, 0.0},
            {EVENT_TIME_STEP, 0, 0, 0, std::numeric_limits<double>::quiet_NaN()},
            {EVENT_TIME_STEP, 0, 0, 0, -1.0},
            {EVENT_TIME_STEP, 0, 0, 0, std::numeric_limits<double>::infinity()},
            {EVENT_TIME_STEP, 0, 0, 0, 1e300},
            {EVENT_RESIZE, 0, far, far, 0.0},
        };
        for (const SGameEvent& event : events)
            theGame->handleEvent(event);
        EXPECT_TRUE(game().state == state || game().state == STATE_GAME_MENU) << game().state;
        driver->frame();
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_GE(viewport[2], 1);
    EXPECT_GE(viewport[3], 1);
    // Three steps of a "1e300 s" at most a day each: the clock stays a clock.
    EXPECT_LE(gameSeconds() - startSeconds, 3 * 86400.0 + 1.0);
    EXPECT_GT(gameTimeNow(), 0);
}
