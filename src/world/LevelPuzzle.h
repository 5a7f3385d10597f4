// The current level of the world as a push puzzle on unit cells, built from the world's own
// objects: floor tiles give the cells, walls the closed cell sides, the level's crates and
// fridges the state, doors and the level's entrance the cells crates may not enter.
#pragma once

#include <memory>
#include <vector>

#include "PushPuzzle.h"

class CLevel;
struct SGridPlace;

// Where the puzzle's grid lies in the world, and the doors that are shut now: what a walk
// from cell to cell needs beyond the puzzle.
struct SLevelGridPlace {
    int originX = 0;  // world x of the grid's column 0
    int originZ = 0;  // world z of the grid's row 0
    std::vector<uint8_t> shutDoors;  // per cell, bit (1 << Direction): a shut door on that side
    // The grid cell of world cell (x, z), -1 outside.
    int cellAt(const CPushPuzzle& p, int x, int z) const {
        const int col = x - originX, row = z - originZ;
        return col < 0 || row < 0 || col >= p.width || row >= p.height ? -1 : p.cell(col, row);
    }
};

// False when the world's floor does not lie on whole units (then there is no puzzle to read).
// With place, also where the grid lies and which doors are shut.
bool buildLevelPuzzle(const CLevel& level, int levelNumber, CPushPuzzle& puzzle, SPuzzleState& state,
                      SLevelGridPlace* place = nullptr);

// Watches the current level for a dead end; the answer is worked out again only when a
// crate or fridge of the level has changed and no crate is moving.
// The grid of the level (floor, walls, doorways, fridges) is built once per level and kept
// while its floors, walls, doors and fridges stay as they are: a push changes only the state.
class CDeadEndWatch {
public:
    CDeadEndWatch();
    ~CDeadEndWatch();
    bool deadEnd = false;
    // Brings deadEnd up to date with the world; returns it.
    bool check(const CLevel& level);
    // How often the grid has been built.
    int gridBuilds = 0;

private:
    std::vector<float> seen;  // level number, then place and state of its crates and fridges
    std::vector<float> gridBuiltFrom;
    std::unique_ptr<CPushPuzzle> grid;
    std::unique_ptr<SGridPlace> place;
};
