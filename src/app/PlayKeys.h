// Keys of play beyond walking and the function keys: U or Backspace takes the last push back,
// R restarts the level, F1 opens the list of keys, which the next key closes.
#pragma once

class CGame;

// True when the key was used here (and must not act otherwise).
bool handlePlayKey(CGame& game, unsigned char key);
bool handlePlaySpecialKey(CGame& game, int key);
