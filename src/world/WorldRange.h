// The range of places in the world, and the checks that keep numbers read from files
// (saves, a level's player record) inside it. A crate or an eye far outside would make
// the game's arithmetic overflow to infinity and NaN, and a save written from there could
// not be read back.
#pragma once

// Every coordinate is held to [-WORLD_LIMIT, WORLD_LIMIT]. Levels span a few hundred units;
// at this limit the nine camera values of a save still fit one line of the save reader.
const float WORLD_LIMIT = 10000.0f;

// The leading number of a token, when it is a finite number; held to the world's range
// (*held tells whether it had to be). False, and the value untouched, for anything else.
bool worldCoordinate(const char* token, float* value, bool* held);

// The value held to the world's range; *held is set when it had to be.
float holdToWorld(float value, bool* held);

// True when eye, look-at point and up vector (nine values in that order) give a view:
// the eye is not on the look-at point and the up vector has a length. Either fault
// leaves the view without a direction, and the screen black.
bool usableView(const float view[9]);
