// Where a crate alone in the room can still be brought into a fridge, with the cells the
// player may push from given explicitly: a doorway the player cannot come back to is wall.
#pragma once

#include <cstdint>
#include <vector>

#include "PushPuzzle.h"

// Cells the player can ever push from in positions that follow s: floor without a fridge,
// except door and entrance cells (barred cells with a single way in), unless the player
// stands in one now with a crate in its mouth. A crate can only come to rest in a doorway's
// mouth by a push made from the room, and the player can then never get past it into the
// doorway; an empty mouth stays empty while the player waits in the doorway. So no crate is
// ever pushed out of the mouth from inside. With the player unknown (-1) every floor counts.
std::vector<uint8_t> pushStandCells(const CPushPuzzle& puzzle, const SPuzzleState& s);

// Cells from which a lone crate can be pushed into one of the given fridges, the player
// standing only on `stand` cells.
std::vector<uint8_t> liveCellsToward(const CPushPuzzle& puzzle, const std::vector<uint8_t>& stand,
                                     const std::vector<int>& fridgeIndices);
