// How much the crates of a level get in each other's way, measured with the solver: each
// crate pushed alone into each fridge, the best pairing of crates with fridges, and the
// crates that neither turn nor clear the way for another (filler).
#pragma once

#include <vector>

#include "PushPuzzle.h"
#include "PushSolver.h"

// Fewest pushes for the crate start.crates[i] to reach fridge j alone: the other crates taken
// out, the other fridges left standing (full, so they take nothing), the player where the level
// starts them, the door not asked for. -1 where that crate cannot reach that fridge.
std::vector<std::vector<int>> pushesAlone(const CPushPuzzle& puzzle, const SSolveLimits& limits);

// The smallest total of a pairing of every crate (row) with its own fridge (column), or -1
// when no pairing stores every crate.
int bestPairing(const std::vector<std::vector<int>>& pushes);

// Pushes the crates cost each other: the shortest solution minus the best pairing, each crate
// pushed alone. 0 when every crate could go its own shortest way.
int interactionOf(const CPushPuzzle& puzzle, const SSolveResult& solution, const SSolveLimits& limits);

// The start cells of the crates that are filler on the shortest solution: pushed in one
// direction only, in nobody's way (the rest of the level, that crate and its fridge taken
// out, is no shorter) and needed by nobody to move (the rest is solved just as short with
// that crate left standing where it is).
std::vector<int> fillerCrates(const CPushPuzzle& puzzle, const SSolveResult& solution, const SSolveLimits& limits);
