// "Is this key held right now" for the walking keys, correct while X auto-repeat is on.
#pragma once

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
