// Held walking keys from down/up events, and the replaceable performance counter.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include "Clock.h"
#include "GLTestContext.h"
#include "KeyState.h"
#include "Window.h"

namespace {
class KeyStateTest : public ::testing::Test {
protected:
    void SetUp() override { releaseAllKeys(); }
    void TearDown() override { releaseAllKeys(); }
};
}

TEST_F(KeyStateTest, EveryWalkingKeyIsHeldFromDownToUp)
{
    struct Case {
        bool special;
        int code;
        HeldKey key;
    } cases[] = {
        {true, GLUT_KEY_UP, HELD_KEY_UP},       {true, GLUT_KEY_DOWN, HELD_KEY_DOWN},
        {true, GLUT_KEY_LEFT, HELD_KEY_LEFT},   {true, GLUT_KEY_RIGHT, HELD_KEY_RIGHT},
        {false, 'w', HELD_KEY_W},               {false, 'A', HELD_KEY_A},
        {false, 's', HELD_KEY_S},               {false, 'D', HELD_KEY_D},
        {false, 'm', HELD_KEY_M},
    };
    for (const Case& c : cases) {
        if (c.special)
            noteSpecialDown(c.code);
        else
            noteKeyDown(static_cast<unsigned char>(c.code));
        for (int k = 0; k < HELD_KEY_COUNT; ++k)
            EXPECT_EQ(isKeyHeld(static_cast<HeldKey>(k)), k == c.key) << c.code << " key " << k;
        if (c.special)
            noteSpecialUp(c.code);
        else
            noteKeyUp(static_cast<unsigned char>(c.code));
        EXPECT_FALSE(isKeyHeld(c.key)) << c.code;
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
    noteKeyDown('x');
    noteKeyDown(27);
    noteSpecialDown(GLUT_KEY_F1);
    noteSpecialDown('w');  // special code 119 is not the letter
    for (int k = 0; k < HELD_KEY_COUNT; ++k)
        EXPECT_FALSE(isKeyHeld(static_cast<HeldKey>(k))) << k;
    EXPECT_FALSE(isKeyHeld(HELD_KEY_COUNT));
    EXPECT_FALSE(isKeyHeld(static_cast<HeldKey>(-1)));
    setKeyHeld(HELD_KEY_COUNT, true);  // ignored, no write out of bounds
    EXPECT_FALSE(isKeyHeld(HELD_KEY_COUNT));
}

namespace {
int keyboardCalls;
int specialCalls;
unsigned char lastKey;
int lastSpecial;

class WindowEventTest : public GLContextTest {
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        releaseAllKeys();
        keyboardCalls = specialCalls = 0;
        WindowCallbacks callbacks = {};
        callbacks.keyboard = [](unsigned char key, int, int) { ++keyboardCalls; lastKey = key; };
        callbacks.special = [](int key, int, int) { ++specialCalls; lastSpecial = key; };
        registerWindowCallbacks(callbacks);
    }
    void TearDown() override
    {
        registerWindowCallbacks(WindowCallbacks{});
        releaseAllKeys();
    }
};
}

TEST_F(WindowEventTest, KeyDownsReachTheGameAndTheKeyStateKeyUpsOnlyTheKeyState)
{
    deliverKeyboard('d', true);
    EXPECT_TRUE(isKeyHeld(HELD_KEY_D));
    EXPECT_EQ(keyboardCalls, 1);
    EXPECT_EQ(lastKey, 'd');
    deliverKeyboard('d', false);
    EXPECT_FALSE(isKeyHeld(HELD_KEY_D));
    EXPECT_EQ(keyboardCalls, 1);

    deliverSpecial(GLUT_KEY_LEFT, true);
    EXPECT_TRUE(isKeyHeld(HELD_KEY_LEFT));
    EXPECT_EQ(specialCalls, 1);
    EXPECT_EQ(lastSpecial, GLUT_KEY_LEFT);
    deliverSpecial(GLUT_KEY_LEFT, false);
    EXPECT_FALSE(isKeyHeld(HELD_KEY_LEFT));
    EXPECT_EQ(specialCalls, 1);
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
