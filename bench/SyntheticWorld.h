// A made-up world of a given number of objects: 8 x 8 rooms side by side in a square grid,
// each with unit floor tiles, 2-high unit walls facing into the room with a doorway in the
// middle of every side, two crates, a fridge and a bulb. The player stands in a corner of a
// room near the middle of the grid and looks diagonally across it through the doorways.
#pragma once

#include <vector>

class CObject;

struct SyntheticWorld {
    std::vector<CObject*> objects;  // exactly the asked number, ownership handed to the caller
    float eye[3];
    float centre[3];
};

SyntheticWorld buildSyntheticWorld(int objectCount);
