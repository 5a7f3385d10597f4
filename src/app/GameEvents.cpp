// The one entry of input: each game event is turned into what it does in the current state,
// through the row of the screen table for that state.
#include "GameEvents.h"

#include <algorithm>
#include <utility>

#include "Clock.h"
#include "Game.h"
#include "GameMenu.h"
#include "KeyRepeat.h"
#include "KeyState.h"
#include "Level.h"
#include "ScreenTable.h"
#include "StartMenu.h"
#include "WindowModeSwitch.h"

namespace {
std::function<void(const SGameEvent&)>& eventObserver()
{
    static std::function<void(const SGameEvent&)> observer;
    return observer;
}

// Once the exit entry of either menu has been chosen the credits run and no key acts.
bool exitChosen(const CLevel* level)
{
    return (level->startMenu && level->startMenu->exitChosen) ||
           (level->gameMenu && level->gameMenu->exitChosen);
}

bool validKey(int key)
{
    return key > GAME_KEY_NONE && key <= GAME_KEY_LAST;
}

// Events may come from a file (a replay): places far outside any window and sizes below a
// pixel are held to what a window could have sent.
const int LARGEST_PLACE = 1 << 16;

int heldPlace(int value)
{
    return std::max(-LARGEST_PLACE, std::min(value, LARGEST_PLACE));
}

int heldSize(int value)
{
    return std::max(1, std::min(value, LARGEST_PLACE));
}
}

void setEventObserver(std::function<void(const SGameEvent&)> observer)
{
    eventObserver() = std::move(observer);
}

void CGame::handleEvent(const SGameEvent& event)
{
    if (eventObserver())
        eventObserver()(event);
    const int x = heldPlace(event.x), y = heldPlace(event.y);
    switch (event.kind) {
    case EVENT_KEY_DOWN:
        if (!validKey(event.key))
            return;
        noteKeyDown(event.key);
        noteRepeatKeyDown(event.key);
        pressKey(static_cast<GameKey>(event.key));
        break;
    case EVENT_KEY_UP:
        if (!validKey(event.key))
            return;
        noteKeyUp(event.key);
        noteRepeatKeyUp(event.key);
        break;
    case EVENT_POINTER_MOVE:
        pointerMoved(x, y);
        break;
    case EVENT_BUTTON_DOWN:
        buttonPressed(event.key, x, y);
        break;
    case EVENT_BUTTON_UP:
        break;  // a click acts when the button goes down
    case EVENT_WHEEL:
        wheelTurned(event.key > 0 ? 1 : event.key < 0 ? -1 : 0);
        break;
    case EVENT_FOCUS:
        windowFocused = event.key != 0;
        viewChanged(windowInView, windowFocused);
        break;
    case EVENT_VIEW:
        windowInView = event.key != 0;
        viewChanged(windowInView, windowFocused);
        break;
    case EVENT_RESIZE:
        reshape(heldSize(event.x), heldSize(event.y));
        break;
    case EVENT_TIME_STEP:
        // Time out of view is no played time.
        if (!outOfView)
            advanceGameTime(event.seconds);
        idle();
        break;
    default:
        break;  // a kind this game does not know (a newer replay): nothing happens
    }
}

void CGame::pressKey(GameKey key)
{
    if (exitChosen(level))
        return;
    if (key == GAME_KEY_F11) {
        switchGameWindowMode(*this);
        return;
    }
    if (key == GAME_KEY_F9) {
        screenshotWanted = true;  // taken from the next frame, before it is shown
        return;
    }
    const int previousState = state;
    const SScreenRow& row = screenRow(state);
    if (row.key)
        row.key(*this, key);
    if (state != previousState)
        enteredState(previousState);
}

void CGame::enteredState(int previousState)
{
    forgetKeyRepeat();
    const SScreenRow& row = screenRow(state);
    if (row.open)
        row.open(*this, previousState);
}

// A menu key held down repeats; in play the walking keys are read as held instead.
void CGame::repeatHeldKey()
{
    if (state == STATE_PLAYING) {
        forgetKeyRepeat();
        return;
    }
    int key = GAME_KEY_NONE;
    if (takeKeyRepeat(key))
        pressKey(static_cast<GameKey>(key));
}
