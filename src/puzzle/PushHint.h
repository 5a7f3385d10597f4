// The hint of a position: the next push of a shortest solution, where the player must stand
// for it, and the walk there without pushing anything.
#pragma once

#include <string>
#include <vector>

#include "PushSolver.h"

struct SPushHint {
    enum Status {
        HINT_PUSH,      // push crateCell towards dir next
        HINT_SOLVED,    // nothing is left to push
        HINT_DEAD,      // the position can no longer be solved
        HINT_UNKNOWN,   // the search gave up within its limits
    };
    Status status = HINT_UNKNOWN;
    int crateCell = -1;
    Direction dir = DIR_NORTH;
    int standCell = -1;        // the cell behind the crate, where the push begins
    std::vector<int> path;     // cells the player walks through, from the first step to standCell
    std::string walk;          // the same walk as direction letters "nesw" (CPushPuzzle::walkPath)
    int pushesLeft = -1;       // pushes of the shortest solution, this one included
};

// The hint from a finished search that started at `from` (see CPushSolver::solveFrom).
SPushHint hintFromSolution(const CPushPuzzle& puzzle, const SPuzzleState& from, const SSolveResult& solution);
// Searches from `from` and gives its hint.
SPushHint nextPushHint(const CPushPuzzle& puzzle, const SPuzzleState& from,
                       const SSolveLimits& limits = SSolveLimits());
// The shortest walk from the player of s to target without pushing, as cells after the
// player's own and as direction letters; false when target cannot be reached.
bool walkCells(const CPushPuzzle& puzzle, const SPuzzleState& s, int target, std::vector<int>& cells,
               std::string& letters);
