// "Is this key held right now" for the walking keys, correct while X auto-repeat is on.
#pragma once

#include <functional>

enum HeldKey {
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

// Fed from the window's key callbacks (down and up of ordinary and special keys).
// Keys other than the walking keys are ignored; letters count in either case.
void noteKeyDown(unsigned char key);
void noteKeyUp(unsigned char key);
void noteSpecialDown(int key);
void noteSpecialUp(int key);

// Lets go of every held key that the keyboard itself shows up: a key released while another
// window had the focus sends the game no key-up. Called once before the player walks. A key
// counts as held only while the game saw it go down and it is still down.
void pollHeldKeys();
// For tests: replaces the keyboard that pollHeldKeys reads (by default the X server's key
// map); null puts the default back.
void setKeyboardOverride(std::function<bool(HeldKey)> isDown);
// The override in force (empty: the X server's key map), so that one can be put back.
std::function<bool(HeldKey)> keyboardOverrideInForce();

// A game controller holds the key (or lets it go): pollHeldKeys keeps such a key held
// whatever the keyboard shows.
void setHeldByPad(HeldKey key, bool held);

// For tests: holds or releases a key directly, or releases every key.
void setKeyHeld(HeldKey key, bool held);
void releaseAllKeys();
