// Keys of play beyond the function keys: U or Backspace takes the last push back, Y or
// Shift+U puts it back again, R restarts the level, H walks to the next push, F1 opens the
// list of keys, which the next key closes. In step movement W A S D and the Up and Down arrows
// step, Left and Right turn.
#pragma once

#include "GameEvent.h"

class CGame;
class CPlayer;
class CStepMover;

// A walking key in step movement: true when the key was one.
bool pressStepKey(CStepMover& mover, CPlayer& player, GameKey key);

// True when the key was used here (and must not act otherwise).
bool handlePlayKey(CGame& game, GameKey key);
