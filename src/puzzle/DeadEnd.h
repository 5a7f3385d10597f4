// Dead ends of a push puzzle found by quick rules: crates that can never be brought into an
// empty fridge, so that the level can no longer be solved. A crate is lost when it stands on
// a cell from which no empty fridge can be reached even with the room to itself (a corner, a
// wall run without a fridge that takes it, where a doorway counts as wall, a doorway itself),
// when crates are frozen against each other and walls so that none of them can move again,
// when more crates are left than empty fridges, when crates must share the only fridge they
// can reach, or when the player can never get behind a crate to push it home even alone.
// The rules only prove: a position they pass may still be lost (see CPushSolver).
#pragma once

#include <vector>

#include "PushPuzzle.h"

// Cells of the loose crates of s that can no longer be stored (sorted); empty when every
// crate may still reach a fridge as far as these rules can tell.
std::vector<int> lostCrates(const CPushPuzzle& puzzle, const SPuzzleState& s);
// True when the puzzle can no longer be solved from s by the rules above.
bool isDeadEnd(const CPushPuzzle& puzzle, const SPuzzleState& s);
