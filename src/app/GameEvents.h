// Watching the input door: every event handed to CGame::handleEvent, in order, before the game
// acts on it, so that a game can be recorded without a second path for input.
#pragma once

#include <functional>

#include "GameEvent.h"

// Sets the one observer (an empty function removes it). It outlives a re-created game.
void setEventObserver(std::function<void(const SGameEvent&)> observer);
