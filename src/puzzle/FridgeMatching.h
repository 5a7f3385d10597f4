// Crates matched to fridges: every loose crate needs an empty fridge of its own that it can
// reach alone in the room. When two crates can only use the same fridge, no matching covers
// them all and the position is lost.
#pragma once

#include <vector>

#include "PushPuzzle.h"

// The loose crates of s that no largest matching of crates to reachable empty fridges can
// serve (sorted; empty when every crate gets a fridge). `stand`: cells the player may push
// from (see pushStandCells).
std::vector<int> cratesWithoutFridge(const CPushPuzzle& puzzle, const SPuzzleState& s,
                                     const std::vector<uint8_t>& stand);
