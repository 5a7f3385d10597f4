// The push puzzle of one level on a grid of unit cells, with the game's push rules:
// a push moves a crate one cell along x or z; walls and other crates block it; a fridge
// takes one crate through its open side and is then full, and neither moves again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LevelSource.h"

struct SFridge {
    int cell;
    Direction open;    // side through which a crate enters
};

// What a push of a crate in one direction leads to.
enum PushOutcome {
    PUSH_MOVES,          // the crate moves one cell
    PUSH_FILLS_FRIDGE,   // the crate goes into the fridge, which is then full
    PUSH_WALL,           // a wall stands between the crate and the destination, or on it
    PUSH_CRATE,          // another crate stands at the destination
    PUSH_FRIDGE_SIDE,    // the destination fridge is not open towards the crate
    PUSH_FRIDGE_FULL,    // the destination fridge holds a crate already
    PUSH_BARRED,         // the destination is a cell crates must not enter (door nook, entrance)
};

const char* pushOutcomeName(PushOutcome o);

// The changing part of a puzzle: where the crates stand, which fridges are full, the player.
struct SPuzzleState {
    std::vector<int> crates;   // cells of the crates not yet in a fridge, sorted
    uint32_t fullFridges = 0;  // bit i: fridge i holds a crate
    int player = -1;           // cell of the player
};

class CPushPuzzle {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> floor;        // the player can stand here (when no crate or fridge is there)
    std::vector<uint8_t> barred;       // crates may not be pushed here (door nook, entrance)
    std::vector<uint8_t> walls;        // bit (1 << Direction): a wall stands on that side of the cell
    std::vector<SFridge> fridges;
    std::vector<int> fridgeAt;         // cell -> index in fridges, or -1
    SPuzzleState start;
    // The door cell: a level counts as solved only when the player can still walk to it.
    int exit = -1;

    static const int MAX_FRIDGES = 32;

    void resize(int w, int h);
    int cell(int col, int row) const { return row * width + col; }
    int colOf(int c) const { return c % width; }
    int rowOf(int c) const { return c / width; }
    // Neighbouring cell in a direction, or -1 outside the grid.
    int neighbour(int c, Direction d) const;
    // A wall on the side of c facing d (or on the facing side of the neighbour).
    bool wallBetween(int c, Direction d) const;
    void addWall(int c, Direction d);
    void addFridge(int c, Direction open);

    // The puzzle of a level source (no checks; see CLevelChecker).
    static CPushPuzzle fromSource(const CLevelSource& src);

    // The push rules. The player must stand on the cell behind the crate; that is not checked
    // here (see playerCanReach).
    PushOutcome pushOutcome(const SPuzzleState& s, int crateCell, Direction d) const;
    // Applies an allowed push (PUSH_MOVES or PUSH_FILLS_FRIDGE); the player moves onto the
    // crate's old cell.
    void applyPush(SPuzzleState& s, int crateCell, Direction d) const;

    bool hasCrate(const SPuzzleState& s, int c) const;
    // The player may stand on c: floor, no crate, no fridge.
    bool walkable(const SPuzzleState& s, int c) const;
    // Cells the player reaches from s.player without pushing (flags, one per cell).
    std::vector<uint8_t> reach(const SPuzzleState& s) const;
    // Shortest walk from s.player to target as direction letters "nesw", or false.
    bool walkPath(const SPuzzleState& s, int target, std::string& path) const;

    // Cells from which a single crate, alone in the room, can still be brought into some
    // fridge; a crate anywhere else can never be stored.
    std::vector<uint8_t> liveCells() const;
    // "column 4, row 2" (1-based, as an author counts in the grid).
    std::string describe(int c) const;
};
