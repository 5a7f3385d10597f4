// Frame-by-frame driving of the real game through its registered callbacks.
#include "FrameDriver.h"

#include "KeyRepeat.h"

#include "Callbacks.h"
#include "Clock.h"
#include "Game.h"
#include "Settings.h"
#include "Window.h"

FrameDriver::FrameDriver(double frameSeconds)
    : counter(1000000000), ticksPerFrame(0), releasedElsewhere{}, stepsBefore(currentSettings().stepMovement)
{
    // Most tests drive free walking with held keys; step tests switch steps on (useSteps).
    currentSettings().stepMovement = false;
    setKeyboardOverride([this](HeldKey key) { return !releasedElsewhere[key]; });
    setFrameSeconds(frameSeconds);
    setClockOverride([this] { return counter; });
    releaseAllKeys();
    forgetKeyRepeat();
    if (!theGame) {
        int argc = 1;
        char name[] = "coldcrates_tests";
        char* argv[] = {name, nullptr};
        theGame = new CGame(argc, argv);
    }
    registerGameCallbacks();
}

FrameDriver::~FrameDriver()
{
    releaseAllKeys();
    forgetKeyRepeat();
    deleteGameAtExit();
    setClockOverride(nullptr);
    setKeyboardOverride(nullptr);
    currentSettings().stepMovement = stepsBefore;
}

void FrameDriver::useSteps(bool steps)
{
    currentSettings().stepMovement = steps;
}

void FrameDriver::frame()
{
    counter += ticksPerFrame;
    deliverDisplay();
    deliverIdle();
}

void FrameDriver::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

void FrameDriver::advanceSeconds(double seconds)
{
    counter += static_cast<int64_t>(seconds * static_cast<double>(queryPerformanceFrequency()));
}

void FrameDriver::setFrameSeconds(double seconds)
{
    ticksPerFrame = static_cast<int64_t>(seconds * static_cast<double>(queryPerformanceFrequency()));
}

void FrameDriver::key(unsigned char key)
{
    deliverKeyboard(key, true);
    deliverKeyboard(key, false);
}

void FrameDriver::special(int key)
{
    deliverSpecial(key, true);
    deliverSpecial(key, false);
}

void FrameDriver::keyDown(unsigned char key, bool down)
{
    deliverKeyboard(key, down);
}

void FrameDriver::specialDown(int key, bool down)
{
    deliverSpecial(key, down);
}

void FrameDriver::hold(HeldKey key, bool held)
{
    releasedElsewhere[key] = false;
    setKeyHeld(key, held);
}

void FrameDriver::releaseElsewhere(HeldKey key)
{
    releasedElsewhere[key] = true;
}

void FrameDriver::idleHidden(int count, double secondsEach)
{
    for (int i = 0; i < count; ++i) {
        advanceSeconds(secondsEach);
        deliverIdle();
    }
}

void FrameDriver::motion(int x, int y)
{
    deliverMotion(x, y);
}
