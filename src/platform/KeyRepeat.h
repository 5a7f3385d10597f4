// Repeats of a held key for menus and text fields, timed by the game's time (its time steps).
// The window's own auto-repeat stays off (so walking, which reads the held-key state, is not
// disturbed); the menus get their repeats from here instead, one key at a time: the one
// pressed last.
#pragma once

// Seconds a key is held before it repeats, and between repeats.
const double KEY_REPEAT_DELAY = 0.45;
const double KEY_REPEAT_INTERVAL = 0.05;

// A game key (GameKey) went down or up. Enter, Escape and function keys never repeat.
void noteRepeatKeyDown(int gameKey);
void noteRepeatKeyUp(int gameKey);
// True when the held key is due to repeat now; it is then counted as repeated once.
bool takeKeyRepeat(int& gameKey);
// No key repeats until the next press (e.g. while walking in play).
void forgetKeyRepeat();
