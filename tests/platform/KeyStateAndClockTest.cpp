// The window layer's door (GLUT callbacks in, game events out), held walking keys and key
// repeats fed by game keys, and the clock service.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <limits>
#include <vector>

#include "Clock.h"
#include "GLTestContext.h"
#include "GameEvent.h"
#include "KeyRepeat.h"
#include "KeyState.h"
#include "Window.h"

namespace {
class KeyStateTest : public ::testing::Test {
protected:
    void SetUp() override { releaseAllKeys(); }
    void TearDown() override
    {
        releaseAllKeys();
        setKeyboardOverride(nullptr);
    }
};
}

TEST_F(KeyStateTest, EveryWalkingKeyIsHeldFromDownToUp)
{
    const struct {
        int key;
        HeldKey held;
    } cases[] = {
        {GAME_KEY_UP, HELD_KEY_UP}, {GAME_KEY_DOWN, HELD_KEY_DOWN}, {GAME_KEY_LEFT, HELD_KEY_LEFT},
        {GAME_KEY_RIGHT, HELD_KEY_RIGHT}, {'w', HELD_KEY_W}, {'A', HELD_KEY_A}, {'s', HELD_KEY_S},
        {'D', HELD_KEY_D}, {'m', HELD_KEY_M},
    };
    for (const auto& c : cases) {
        noteKeyDown(c.key);
        for (int k = 0; k < HELD_KEY_COUNT; ++k)
            EXPECT_EQ(isKeyHeld(static_cast<HeldKey>(k)), k == c.held) << c.key << " key " << k;
        noteKeyUp(c.key);
        EXPECT_FALSE(isKeyHeld(c.held)) << c.key;
    }
}

TEST_F(KeyStateTest, ReleaseInTheOtherCaseStillReleases)
{
    // Shift pressed or released while W is held changes the character of the up event.
    noteKeyDown('w');
    noteKeyUp('W');
    EXPECT_FALSE(isKeyHeld(HELD_KEY_W));
}

TEST_F(KeyStateTest, OtherKeysAndOutOfRangeValuesChangeNothing)
{
    for (int key : {int('x'), int(GAME_KEY_ESCAPE), int(GAME_KEY_F1), int(GAME_KEY_F8), int(GAME_KEY_PAGE_UP), -1, 100000})
        noteKeyDown(key);
    for (int k = 0; k < HELD_KEY_COUNT; ++k)
        EXPECT_FALSE(isKeyHeld(static_cast<HeldKey>(k))) << k;
    EXPECT_FALSE(isKeyHeld(HELD_KEY_COUNT));
    EXPECT_FALSE(isKeyHeld(static_cast<HeldKey>(-1)));
    setKeyHeld(HELD_KEY_COUNT, true);  // ignored, no write out of bounds
    EXPECT_FALSE(isKeyHeld(HELD_KEY_COUNT));
}

TEST_F(KeyStateTest, KeysTheKeyboardShowsUpAreReleasedElsewhereUnlessAControllerHoldsThem)
{
    bool down[HELD_KEY_COUNT] = {};
    setKeyboardOverride([&down](HeldKey key) { return down[key]; });
    noteKeyDown('w');
    noteKeyDown(GAME_KEY_LEFT);
    noteKeyDown('d');
    down[HELD_KEY_LEFT] = true;
    setHeldByPad(HELD_KEY_D, true);
    EXPECT_EQ(keysReleasedElsewhere(), std::vector<HeldKey>{HELD_KEY_W});
    EXPECT_EQ(gameKeyOfHeld(HELD_KEY_W), 'w');
    EXPECT_EQ(gameKeyOfHeld(HELD_KEY_LEFT), GAME_KEY_LEFT);
    EXPECT_TRUE(isKeyHeld(HELD_KEY_W)) << "only the key-up event lets go";
}

namespace {
std::vector<SGameEvent> received;
int64_t fakeCounter = 0;

class WindowDoorTest : public GLContextTest {
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        releaseAllKeys();
        received.clear();
        fakeCounter = 5000000000;
        setClockOverride([] { return fakeCounter; });
        setKeyboardOverride([](HeldKey) { return true; });
        WindowCallbacks callbacks = {};
        callbacks.event = [](const SGameEvent& event) {
            received.push_back(event);
            // As the game does: the key state follows the events.
            if (event.kind == EVENT_KEY_DOWN)
                noteKeyDown(event.key);
            if (event.kind == EVENT_KEY_UP)
                noteKeyUp(event.key);
        };
        registerWindowCallbacks(callbacks);
    }
    void TearDown() override
    {
        registerWindowCallbacks(WindowCallbacks{});
        setClockOverride(nullptr);
        setKeyboardOverride(nullptr);
        releaseAllKeys();
    }
    static void expectEvent(const SGameEvent& event, GameEventKind kind, int key, int x = 0, int y = 0)
    {
        EXPECT_EQ(event.kind, kind);
        EXPECT_EQ(event.key, key);
        EXPECT_EQ(event.x, x);
        EXPECT_EQ(event.y, y);
    }
};
}

// GLUT gives the letter e and the Up arrow one code (101), F8 Backspace's (8): as game keys
// they are apart.
TEST_F(WindowDoorTest, KeyboardAndSpecialKeysBecomeGameKeys)
{
    const struct {
        bool special;
        int glutCode;
        int gameKey;
    } cases[] = {
        {false, 'e', 'e'}, {true, GLUT_KEY_UP, GAME_KEY_UP}, {false, 8, GAME_KEY_BACKSPACE},
        {true, GLUT_KEY_F8, GAME_KEY_F8}, {false, 13, GAME_KEY_ENTER}, {false, 27, GAME_KEY_ESCAPE},
        {true, GLUT_KEY_F1, GAME_KEY_F1}, {true, GLUT_KEY_F12, GAME_KEY_F12},
        {true, GLUT_KEY_LEFT, GAME_KEY_LEFT}, {true, GLUT_KEY_DOWN, GAME_KEY_DOWN},
        {true, GLUT_KEY_PAGE_UP, GAME_KEY_PAGE_UP}, {true, GLUT_KEY_HOME, GAME_KEY_HOME},
        {true, GLUT_KEY_END, GAME_KEY_END}, {true, GLUT_KEY_INSERT, GAME_KEY_INSERT},
        {true, GLUT_KEY_DELETE, GAME_KEY_DELETE}, {false, 'W', 'W'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glutCode);
        received.clear();
        if (c.special) {
            deliverSpecial(c.glutCode, true);
            deliverSpecial(c.glutCode, false);
        } else {
            deliverKeyboard(static_cast<unsigned char>(c.glutCode), true);
            deliverKeyboard(static_cast<unsigned char>(c.glutCode), false);
        }
        ASSERT_EQ(received.size(), 2u);
        expectEvent(received[0], EVENT_KEY_DOWN, c.gameKey);
        expectEvent(received[1], EVENT_KEY_UP, c.gameKey);
    }
    // A modifier on its own is no key of the game.
    received.clear();
    deliverSpecial(GLUT_KEY_SHIFT_L, true);
    deliverSpecial(GLUT_KEY_SHIFT_L, false);
    EXPECT_TRUE(received.empty());
}

TEST_F(WindowDoorTest, PointerWheelSizeAndViewBecomeEvents)
{
    deliverMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 5, 6);
    deliverMouse(GLUT_LEFT_BUTTON, GLUT_UP, 7, 8);
    deliverMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 1, 2);
    deliverMouse(3, GLUT_DOWN, 10, 11);  // the wheel, a notch away from the player
    deliverMouse(3, GLUT_UP, 10, 11);    // its release says nothing more
    deliverMouse(4, GLUT_DOWN, 12, 13);
    deliverMouse(7, GLUT_DOWN, 0, 0);    // a side button: nothing
    deliverMotion(300, 200);
    deliverReshape(640, 480);
    deliverViewChange(false, true);
    ASSERT_EQ(received.size(), 9u);
    expectEvent(received[0], EVENT_BUTTON_DOWN, POINTER_LEFT, 5, 6);
    expectEvent(received[1], EVENT_BUTTON_UP, POINTER_LEFT, 7, 8);
    expectEvent(received[2], EVENT_BUTTON_DOWN, POINTER_RIGHT, 1, 2);
    expectEvent(received[3], EVENT_WHEEL, 1, 10, 11);
    expectEvent(received[4], EVENT_WHEEL, -1, 12, 13);
    expectEvent(received[5], EVENT_POINTER_MOVE, 0, 300, 200);
    expectEvent(received[6], EVENT_RESIZE, 0, 640, 480);
    expectEvent(received[7], EVENT_VIEW, 0);
    expectEvent(received[8], EVENT_FOCUS, 1);
}

// The idle step is a time step of the counter's seconds since the previous one; a held key
// that the keyboard shows up (let go while another window had the focus) is let go first.
TEST_F(WindowDoorTest, IdleBecomesATimeStepAfterTheKeysReleasedElsewhere)
{
    restartTimeSteps();
    fakeCounter += 20000000;  // 0.02 s
    deliverIdle();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].kind, EVENT_TIME_STEP);
    EXPECT_DOUBLE_EQ(received[0].seconds, 0.02);

    deliverKeyboard('w', true);
    bool wDown = true;
    setKeyboardOverride([&wDown](HeldKey key) { return key != HELD_KEY_W || wDown; });
    fakeCounter += 30000000;
    deliverIdle();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].kind, EVENT_TIME_STEP) << "a key still down sends no key-up";
    EXPECT_DOUBLE_EQ(received[2].seconds, 0.03);

    wDown = false;
    fakeCounter -= 1000;  // a counter that steps back gives a step of no time
    deliverIdle();
    ASSERT_EQ(received.size(), 5u);
    expectEvent(received[3], EVENT_KEY_UP, 'w');
    EXPECT_EQ(received[4].kind, EVENT_TIME_STEP);
    EXPECT_EQ(received[4].seconds, 0.0);
    EXPECT_FALSE(isKeyHeld(HELD_KEY_W));
}

TEST(Clock, MonotonicNanosecondsByDefault)
{
    setClockOverride(nullptr);
    EXPECT_EQ(queryPerformanceFrequency(), 1000000000);
    int64_t first = queryPerformanceCounter();
    int64_t second = queryPerformanceCounter();
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
}

TEST(Clock, OverrideReplacesTheCounterUntilCleared)
{
    int64_t fake = 42;
    setClockOverride([&fake] { return fake; });
    EXPECT_EQ(queryPerformanceCounter(), 42);
    fake = 7;  // a test may even step backwards
    EXPECT_EQ(queryPerformanceCounter(), 7);
    setClockOverride(nullptr);
    EXPECT_GT(queryPerformanceCounter(), 1000);
}

TEST(Clock, TheCalendarCanBeReplaced)
{
    setCalendarOverride([] { return std::time_t(1234567); });
    EXPECT_EQ(calendarNow(), 1234567);
    setCalendarOverride(nullptr);
    EXPECT_NEAR(static_cast<double>(calendarNow()), static_cast<double>(std::time(nullptr)), 1.0);
}

// The game's time moves only with the time steps: the same steps give the same seconds,
// whatever the wall clock did meanwhile.
TEST(Clock, TheGamesTimeIsTheSumOfItsSteps)
{
    restartGameTime(1000);
    EXPECT_EQ(gameTimeNow(), 1000);
    for (int i = 0; i < 99; ++i)
        advanceGameTime(0.02);
    EXPECT_EQ(gameTimeNow(), 1001) << "1.98 s";
    advanceGameTime(0.03);
    EXPECT_EQ(gameTimeNow(), 1002);
    advanceGameTime(-5.0);  // a step back in time is no step
    advanceGameTime(std::numeric_limits<double>::quiet_NaN());
    advanceGameTime(std::numeric_limits<double>::infinity());
    EXPECT_EQ(gameTimeNow(), 1002);
    EXPECT_NEAR(gameSeconds(), 2.01, 1e-9);
    restartGameTime(calendarNow());
}

TEST(KeyRepeat, AHeldKeyRepeatsByTheGamesTime)
{
    restartGameTime(0);
    forgetKeyRepeat();
    int key = GAME_KEY_NONE;
    noteRepeatKeyDown(GAME_KEY_DOWN);
    advanceGameTime(KEY_REPEAT_DELAY - 0.01);
    EXPECT_FALSE(takeKeyRepeat(key));
    advanceGameTime(0.02);
    ASSERT_TRUE(takeKeyRepeat(key));
    EXPECT_EQ(key, GAME_KEY_DOWN);
    EXPECT_FALSE(takeKeyRepeat(key)) << "one repeat per interval";
    advanceGameTime(KEY_REPEAT_INTERVAL);
    EXPECT_TRUE(takeKeyRepeat(key));
    noteRepeatKeyUp(GAME_KEY_DOWN);
    advanceGameTime(1.0);
    EXPECT_FALSE(takeKeyRepeat(key));

    // A character's repeat ends with the release of either case; Enter never repeats.
    noteRepeatKeyDown('a');
    noteRepeatKeyUp('A');
    advanceGameTime(1.0);
    EXPECT_FALSE(takeKeyRepeat(key));
    noteRepeatKeyDown(GAME_KEY_ENTER);
    advanceGameTime(1.0);
    EXPECT_FALSE(takeKeyRepeat(key));
    restartGameTime(calendarNow());
}
