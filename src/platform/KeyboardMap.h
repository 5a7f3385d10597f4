// The keyboard as the X server sees it, whichever window has the focus.
#pragma once

#include "KeyState.h"

// Fills down[key] for every walking key (either key of a pair counts for its own entry);
// false when there is no X display to ask.
bool readKeyboardMap(bool down[HELD_KEY_COUNT]);
