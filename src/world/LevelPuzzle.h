// The current level of the world as a push puzzle on unit cells, built from the world's own
// objects: floor tiles give the cells, walls the closed cell sides, the level's crates and
// fridges the state, doors and the level's entrance the cells crates may not enter.
#pragma once

#include "PushPuzzle.h"

class CLevel;

// False when the world's floor does not lie on whole units (then there is no puzzle to read).
bool buildLevelPuzzle(const CLevel& level, int levelNumber, CPushPuzzle& puzzle, SPuzzleState& state);

// Watches the current level for a dead end; the answer is worked out again only when a
// crate or fridge of the level has changed and no crate is moving.
class CDeadEndWatch {
public:
    bool deadEnd = false;
    // Brings deadEnd up to date with the world; returns it.
    bool check(const CLevel& level);

private:
    std::vector<float> seen;  // level number, then place and state of its crates and fridges
};
