// Every position a player can reach in a level, and how many of them are lost (no sequence of
// pushes leads from there to a solved level). Unlike the solver, nothing is pruned: a crate
// pushed into a corner is a position the player can reach, and a lost one.
#pragma once

#include <cstddef>

#include "PushPuzzle.h"

struct SPositionSpace {
    bool complete = false;   // false when the count stopped at the limit
    size_t positions = 0;    // player reduced to the area it can walk in
    size_t lost = 0;         // of those, the positions from which the level cannot be solved

    // Lost positions as a whole percentage of all positions.
    int lostPercent() const { return positions ? static_cast<int>((lost * 100 + positions / 2) / positions) : 0; }
};

SPositionSpace explorePositionSpace(const CPushPuzzle& puzzle, size_t maxPositions);
