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

// The grid of one level of the world (floor, walls, doorways, fridges), built once and kept
// while the level's floors, walls, doors and fridges stay as they are: a push changes only the
// state, which is read afresh each time.
class CLevelGridCache {
public:
    CLevelGridCache();
    ~CLevelGridCache();
    // The level's grid, with its crates and full fridges as they stand now and where the grid
    // lies in the world; null when the world has no grid to read.
    const CPushPuzzle* read(const CLevel& level, int levelNumber, SPuzzleState& state, int& originX, int& originZ);
    int builds = 0;  // how often the grid has been built

private:
    std::vector<float> builtFrom;
    std::unique_ptr<CPushPuzzle> grid;
    std::unique_ptr<SGridPlace> place;
};

// The current level's room alone as a puzzle: the floor its crates and fridges can touch,
// closed by its doorways (the door and the entrance, which a crate never enters), so that
// searching it never wanders through the rest of the world. A player outside the room (in
// the way from the previous level) stands for the search on the entrance, the only way in.
struct SLevelGrid {
    CPushPuzzle puzzle;
    SPuzzleState state;         // state.player: the player's cell, -1 when not known
    int originX = 0;            // world x and z of the grid's cell (0, 0)
    int originZ = 0;
    // The cell of a world point, or -1 outside the grid or off its floor.
    int cellAt(float x, float z) const;
    // World x and z of a cell's centre.
    void centreOf(int cell, float& x, float& z) const;
};

// False when there is no puzzle to read (see buildLevelPuzzle) or the level has no crate.
bool readLevelGrid(const CLevel& level, int levelNumber, float playerX, float playerZ, SLevelGrid& grid,
                   CLevelGridCache& cache);
