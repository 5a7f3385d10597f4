// Breadth-first search over pushes: finds a solution with the fewest pushes, or proves that
// there is none, or gives up past a time or memory limit.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "PushPuzzle.h"

struct SPush {
    int crateCell;     // where the crate stands before the push
    Direction dir;
};

struct SSolveResult {
    enum Status { SOLVED, UNSOLVABLE, GAVE_UP };
    Status status = GAVE_UP;
    std::string reason;            // why unsolvable, or why the search gave up
    std::vector<SPush> pushes;     // the shortest solution
    // The whole solution as steps of the player: lower case "nesw" walks, upper case "NESW"
    // pushes (the player steps onto the crate's cell as the crate moves on).
    std::string moves;
    size_t positionsExplored = 0;
    double seconds = 0.0;
    size_t memoryBytes = 0;        // estimate of the memory the search held at its end
};

struct SSolveLimits {
    double maxSeconds = 30.0;
    size_t maxPositions = 3000000;   // positions kept in memory (about 110 bytes each)
    // Set from another thread to stop the search early (it then gives up, reason "cancelled").
    const std::atomic<bool>* cancel = nullptr;
};

class CPushSolver {
public:
    explicit CPushSolver(const CPushPuzzle& puzzle) : puzzle(puzzle) {}
    SSolveResult solve(const SSolveLimits& limits = SSolveLimits()) const;
    // The same search from any position of the puzzle (crates, full fridges, player); the
    // solution's pushes and moves start from that position.
    SSolveResult solveFrom(const SPuzzleState& from, const SSolveLimits& limits = SSolveLimits()) const;
    // Fast checks that prove a puzzle unsolvable without searching; empty when none applies.
    std::string quickProofOfNoSolution() const;
    std::string quickProofOfNoSolution(const SPuzzleState& from) const;

private:
    const CPushPuzzle& puzzle;
};
