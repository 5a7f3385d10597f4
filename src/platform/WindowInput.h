// The window layer's input door (inside src/platform): GLUT's input callbacks turned into
// game events for the one sink the game registered.
#pragma once

#include "GameEvent.h"

// The door every event goes through (null: events are dropped).
void setGameEventSink(void (*sink)(const SGameEvent& event));
// Installs GLUT's keyboard, special, mouse, motion, passive motion and reshape callbacks
// (with the key-up ones) for the current window.
void installInputCallbacks();
// The game key of a GLUT special-key code; GAME_KEY_NONE for keys the game has no name for
// (the modifier keys on their own).
int gameKeyOfSpecial(int glutKey);
