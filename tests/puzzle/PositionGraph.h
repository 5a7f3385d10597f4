// Every position a level can reach from its start, pushes as edges, and which of them can
// still be solved: the truth the dead-end rules and the search are checked against.
#pragma once

#include <cstddef>
#include <vector>

#include "PushPuzzle.h"

class CPositionGraph {
public:
    struct SPosition {
        SPuzzleState state;       // the player where the last push left them
        std::vector<int> next;    // positions one push away
        bool solvable = false;
    };
    std::vector<SPosition> positions;   // positions[0] is the start
    bool complete = false;              // false when the level has more than maxPositions

    CPositionGraph(const CPushPuzzle& puzzle, size_t maxPositions);
    size_t lostCount() const;
};
