// Input in the game's own events, for recording and playing back replays: window-system key
// codes turned into game keys and back, and a replayed event handed to the game.
#pragma once

#include "GameEvent.h"
#include "KeyState.h"

class CGame;

SGameEvent keyboardEvent(unsigned char key, bool down);
SGameEvent specialKeyEvent(int windowKey, bool down);
SGameEvent pointerEvent(int x, int y);
// A mouse button, or a wheel notch (buttons 3 and 4 of the window system).
SGameEvent buttonEvent(int button, int buttonState, int x, int y);
// The game key of a held walking key ('w', GAME_KEY_UP, ...).
int gameKeyOfHeldKey(HeldKey key);

// Hands a replayed key, pointer or button event to the game as the window system's callbacks
// would (the key state included). Time steps are the caller's.
void handEventToGame(CGame& game, const SGameEvent& event);
