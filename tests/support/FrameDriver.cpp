// Frame-by-frame driving of the real game through its registered callbacks and input door.
#include "FrameDriver.h"

#include "KeyRepeat.h"

#include "Callbacks.h"
#include "Clock.h"
#include "Game.h"
#include "GameControllers.h"
#include "Settings.h"
#include "Window.h"

// The counter starts at a non-zero value. stepsBefore is read here, before the body switches step
// movement off.
FrameDriver::FrameDriver(double frameSeconds)
    : counter(1000000000), ticksPerFrame(0), releasedElsewhere{}, stepsBefore(currentSettings().stepMovement)
{
    // Most tests drive free walking with held keys; step tests switch steps on (useSteps).
    currentSettings().stepMovement = false;
    // The override answers false for a key marked by releaseElsewhere and true otherwise; hold
    // clears the mark.
    setKeyboardOverride([this](HeldKey key) { return !releasedElsewhere[key]; });
    setFrameSeconds(frameSeconds);
    // The clock override is installed before time steps and game time restart, so both start from
    // the driver's counter.
    setClockOverride([this] { return counter; });
    restartTimeSteps();
    restartGameTime(calendarNow());
    releaseAllKeys();
    forgetKeyRepeat();
    // A game starts in the menus: the controllers' keys are the menus' until a frame of play.
    setGameControllersInPlay(false);
    // An existing game is kept. The argv array ends with a null pointer, as argv conventionally
    // does.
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
    // Keys are released while the keyboard and clock overrides are still installed; the overrides
    // are removed only after the game is deleted.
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
    // The clock moves before display and idle, so the idle time step sees exactly one frame
    // length. At 1,000,000 ticks per second, 0.02 s adds 20,000 ticks.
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
    // The tick count is truncated toward zero.
    counter += static_cast<int64_t>(seconds * static_cast<double>(queryPerformanceFrequency()));
}

void FrameDriver::setFrameSeconds(double seconds)
{
    ticksPerFrame = static_cast<int64_t>(seconds * static_cast<double>(queryPerformanceFrequency()));
}

void FrameDriver::key(int gameKey)
{
    // Down and up arrive with no frame between them.
    deliverKey(gameKey, true);
    deliverKey(gameKey, false);
}

void FrameDriver::keyDown(int gameKey, bool down)
{
    deliverKey(gameKey, down);
}

void FrameDriver::hold(HeldKey key, bool held)
{
    // Clearing the mark lets a key held again read as down.
    releasedElsewhere[key] = false;
    setKeyHeld(key, held);
}

void FrameDriver::releaseElsewhere(HeldKey key)
{
    releasedElsewhere[key] = true;
}

void FrameDriver::idleHidden(int count, double secondsEach)
{
    // Each idle call is preceded by its own clock advance, and no display is delivered.
    for (int i = 0; i < count; ++i) {
        advanceSeconds(secondsEach);
        deliverIdle();
    }
}

void FrameDriver::motion(int x, int y)
{
    SGameEvent moved;
    moved.kind = EVENT_POINTER_MOVE;
    moved.x = x;
    moved.y = y;
    deliverEvent(moved);
}

void FrameDriver::click(int x, int y, int button)
{
    SGameEvent press;
    press.kind = EVENT_BUTTON_DOWN;
    press.key = button;
    press.x = x;
    press.y = y;
    deliverEvent(press);
    // The same event is reused, so the release comes at the same place with the same button.
    press.kind = EVENT_BUTTON_UP;
    deliverEvent(press);
}

void FrameDriver::wheel(int notches, int x, int y)
{
    SGameEvent turn;
    turn.kind = EVENT_WHEEL;
    // The number of notches travels in the key field.
    turn.key = notches;
    turn.x = x;
    turn.y = y;
    deliverEvent(turn);
}

void FrameDriver::event(const SGameEvent& event)
{
    deliverEvent(event);
}
