// "Is this key held right now" for the walking keys, fed by the key-down and key-up events the
// game takes (window auto-repeat is off, so a key sends one down and one up).
#pragma once

#include <functional>
#include <vector>

// Of a fixed type, so that any int may be passed and checked: an out-of-range value of an
// enumeration without one would be undefined before the check could see it.
enum HeldKey : int {
    HELD_KEY_UP,
    HELD_KEY_DOWN,
    HELD_KEY_LEFT,
    HELD_KEY_RIGHT,
    HELD_KEY_W,
    HELD_KEY_A,
    HELD_KEY_S,
    HELD_KEY_D,
    HELD_KEY_M,
    HELD_KEY_COUNT
};

bool isKeyHeld(HeldKey key);

// A game key (GameKey) went down or up. Keys other than the walking keys are ignored; letters
// count in either case.
void noteKeyDown(int gameKey);
void noteKeyUp(int gameKey);
// The game key whose down and up hold and release the given key (the letters in lower case).
int gameKeyOfHeld(HeldKey key);

// The held keys that the keyboard itself shows up: a key released while another window had
// the focus sends the game no key-up. The window layer sends a key-up for each before the next
// time step. A key held by a game controller is not among them.
std::vector<HeldKey> keysReleasedElsewhere();
// For tests: replaces the keyboard that keysReleasedElsewhere reads (by default the X server's
// key map); null puts the default back.
void setKeyboardOverride(std::function<bool(HeldKey)> isDown);

// A game controller holds the key (or lets it go): the keyboard's view does not release it.
void setHeldByPad(HeldKey key, bool held);

// For tests: holds or releases a key directly, or releases every key.
void setKeyHeld(HeldKey key, bool held);
void releaseAllKeys();
