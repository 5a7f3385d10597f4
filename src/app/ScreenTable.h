// The screens as one table: one row per game state, with the screen it shows, what is drawn
// beneath it, and what opening it, a key and the pointer do there. Adding a screen is adding
// a row (and its state in GameState.h).
#pragma once

#include "GameEvent.h"

class CGame;
class CLevel;
class CObject;

// What the pointer at a place of a screen means (the entry under it lights up meanwhile).
enum PointerMeaning {
    POINTER_MEANS_NOTHING,
    POINTER_CHOOSES,  // a click there is Enter
    POINTER_STEPS,    // a click there steps a setting on (Right)
};

struct SScreenRow {
    int state;  // the GameState of the row
    // The screen drawn in this state (null: none, as in play).
    CObject* (*screen)(CLevel& level);
    // Drawn over the menu it was opened from (the start menu before a game, else the in-game
    // menu).
    bool overMenuOfOrigin;
    // The world is drawn beneath even when no game has been started (play, and the name entry
    // at the end of a game).
    bool worldBeforeAGame;
    // What entering the state does; null: nothing.
    void (*open)(CGame& game, int previousState);
    // What a key does in the state (it may change the state); null: nothing.
    void (*key)(CGame& game, GameKey key);
    // What the pointer at overlay point (x, y) means, lighting up the entry there; null: the
    // pointer means nothing on this screen.
    PointerMeaning (*point)(CGame& game, int overlayX, int overlayY);
};

// The row of a state; a state without a row gets an empty one (nothing drawn, nothing acts).
const SScreenRow& screenRow(int state);
