// Dead ends of a push puzzle: crates that can never be brought into an empty fridge, so that
// the level can no longer be solved. A crate is lost when it stands on a cell from which no
// empty fridge can be reached even with the room to itself (a corner, a wall run without a
// fridge that takes it, a doorway), when crates are frozen against each other and walls so
// that none of them can move again, or when more crates are left than empty fridges.
#pragma once

#include <vector>

#include "PushPuzzle.h"

// Cells of the loose crates of s that can no longer be stored (sorted); empty when every
// crate may still reach a fridge as far as these rules can tell.
std::vector<int> lostCrates(const CPushPuzzle& puzzle, const SPuzzleState& s);
// True when the puzzle can no longer be solved from s by the rules above.
bool isDeadEnd(const CPushPuzzle& puzzle, const SPuzzleState& s);
