// Key state tracked from the game's key-down and key-up events.
#include "KeyState.h"

#include "GameEvent.h"
#include "KeyboardMap.h"

namespace {
// heldKeys is the state the key events (and setKeyHeld) set; heldByPad marks keys a controller
// holds, and keysReleasedElsewhere never reports those as released even when the keyboard shows
// them up.
bool heldKeys[HELD_KEY_COUNT];
bool heldByPad[HELD_KEY_COUNT];
// When set, keysReleasedElsewhere asks this function instead of readKeyboardMap; an empty function
// means the keyboard map.
std::function<bool(HeldKey)> keyboardOverride;

// Both cases of a letter map to one slot, so a key pressed as 'w' and let go as 'W' (Shift changed
// in between) still clears it; every other key gives -1.
int heldIndex(int gameKey)
{
    switch (gameKey) {
    case 'w': case 'W': return HELD_KEY_W;
    case 'a': case 'A': return HELD_KEY_A;
    case 's': case 'S': return HELD_KEY_S;
    case 'd': case 'D': return HELD_KEY_D;
    case 'm': case 'M': return HELD_KEY_M;
    case GAME_KEY_UP: return HELD_KEY_UP;
    case GAME_KEY_DOWN: return HELD_KEY_DOWN;
    case GAME_KEY_LEFT: return HELD_KEY_LEFT;
    case GAME_KEY_RIGHT: return HELD_KEY_RIGHT;
    default: return -1;
    }
}

// The range check lets noteKeyDown and noteKeyUp pass -1 for keys that are not walking keys, and
// setKeyHeld pass any int, without writing outside the array.
void setIndex(int index, bool held)
{
    if (index >= 0 && index < HELD_KEY_COUNT)
        heldKeys[index] = held;
}
}

bool isKeyHeld(HeldKey key)
{
    return key >= 0 && key < HELD_KEY_COUNT && heldKeys[key];
}

void noteKeyDown(int gameKey) { setIndex(heldIndex(gameKey), true); }
void noteKeyUp(int gameKey) { setIndex(heldIndex(gameKey), false); }

int gameKeyOfHeld(HeldKey key)
{
    // Ordered as the HeldKey enumeration, so KEYS[HELD_KEY_W] is 'w'.
    static const int KEYS[HELD_KEY_COUNT] = {GAME_KEY_UP, GAME_KEY_DOWN, GAME_KEY_LEFT, GAME_KEY_RIGHT,
                                             'w', 'a', 's', 'd', 'm'};
    return key >= 0 && key < HELD_KEY_COUNT ? KEYS[key] : GAME_KEY_NONE;
}

void setHeldByPad(HeldKey key, bool held)
{
    if (key >= 0 && key < HELD_KEY_COUNT)
        heldByPad[key] = held;
}

void setKeyHeld(HeldKey key, bool held)
{
    setIndex(key, held);
}

void releaseAllKeys()
{
    for (bool& held : heldKeys)
        held = false;
    for (bool& held : heldByPad)
        held = false;
}

// Example: W is held in heldKeys, the window loses the focus and W is let go; the key map then
// shows it up and no pad holds it, so HELD_KEY_W is returned for the window layer to release.
std::vector<HeldKey> keysReleasedElsewhere()
{
    std::vector<HeldKey> released;
    bool anyHeld = false;
    for (bool held : heldKeys)
        anyHeld = anyHeld || held;
    if (!anyHeld)
        return released;  // nothing to ask the keyboard about
    bool down[HELD_KEY_COUNT];
    if (keyboardOverride) {
        for (int key = 0; key < HELD_KEY_COUNT; ++key)
            down[key] = keyboardOverride(static_cast<HeldKey>(key));
    } else if (!readKeyboardMap(down)) {
        return released;  // no keyboard to ask: the key-up events alone decide
    }
    // A key is reported only if the game thinks it held, the keyboard shows it up, and no
    // controller holds it.
    for (int key = 0; key < HELD_KEY_COUNT; ++key)
        if (heldKeys[key] && !down[key] && !heldByPad[key])
            released.push_back(static_cast<HeldKey>(key));
    return released;
}

void setKeyboardOverride(std::function<bool(HeldKey)> isDown)
{
    keyboardOverride = std::move(isDown);
}
