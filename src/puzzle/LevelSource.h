// A level as its author writes it: a short header and a grid of one character per unit cell.
//
//   ; a comment line
//   title: First Push
//   floor: floor_tiles.bmp      texture of the floor (file in the game's textures folder)
//   wall: wall_plaster.bmp      texture of the walls
//   door: door_wood.bmp         texture of the door
//   light: 2.5                  strength of every light of the level
//   height: 2                   wall height
//   facing: south               where the player looks at the start
//   map:
//   #######
//   #@.$.v#
//   ###D###
//
// Grid characters are listed in content/levels/README.md and in the table below.
#pragma once

#include <string>
#include <vector>

#include "Diagnostics.h"

// Meaning of one grid character.
enum CellKind {
    CELL_VOID,      // ' '  outside the level
    CELL_WALL,      // '#'  solid wall
    CELL_FLOOR,     // '.'
    CELL_START,     // '@'  player start (first level of a game)
    CELL_ENTRY,     // 'E'  where the way from the previous level comes in (north wall)
    CELL_DOOR,      // 'D'  door to the next level (south wall)
    CELL_CRATE,     // '$'  crate on floor
    CELL_FRIDGE,    // '^' '>' 'v' '<'  fridge; the arrow points at its open side
    CELL_LIGHT,     // '*'  floor with a light bulb above
    CELL_DECOR,     // '&'  floor with a decoration marker
    CELL_INVALID,
};

// Grid directions: north is -z (up in the grid), east +x, south +z, west -x.
enum Direction { DIR_NORTH = 0, DIR_EAST = 1, DIR_SOUTH = 2, DIR_WEST = 3 };

int directionDx(Direction d);
int directionDz(Direction d);
Direction opposite(Direction d);
const char* directionName(Direction d);

CellKind cellKindOf(char c);
// Open side of a fridge character ('^' north, '>' east, 'v' south, '<' west).
Direction fridgeOpenSide(char c);
// A floor the player can stand on (everything but void and wall).
bool isWalkableKind(CellKind k);

class CLevelSource {
public:
    std::string file;            // path, for messages
    std::string title;
    std::string floorTexture = "floor_tiles.bmp";
    std::string wallTexture = "wall_plaster.bmp";
    std::string doorTexture = "door_wood.bmp";
    float lightStrength = 2.0f;
    float wallHeight = 2.0f;
    Direction facing = DIR_SOUTH;
    std::vector<std::string> rows;   // grid rows, padded with spaces to one width
    std::vector<int> rowLines;       // file line of each row
    int mapLine = 0;                 // line of "map:"

    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    // Character at a cell; ' ' outside the grid.
    char at(int col, int row) const;
    int lineOfRow(int row) const;

    // Reads the header and grid. Header mistakes and unknown grid characters go to diag
    // (with file and line); returns false when the source cannot be used.
    bool parse(const std::string& text, const std::string& fileName, CDiagnostics& diag);
    bool load(const std::string& path, CDiagnostics& diag);

    // Largest grid the tools accept (cells must fit the solver's 16-bit indices, and
    // compiled lines must stay short).
    static const int MAX_SIDE = 64;
};
