// Level compiler: geometry and records of the game's level files.
#include "LevelCompiler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "LevelSections.h"

namespace {

// Four corners, each x y z in world units; quadLine writes them as twelve numbers in corner order.
struct SQuad {
    float c[4][3];   // corners 0..3, x y z
};

// Where one level's grid sits in the shared world: cell (col, row) covers x from originX+col to
// originX+col+1 and z from originZ+row to originZ+row+1.
struct SLayout {
    int originX;
    int originZ;
    bool openNorthAtEntry;   // the way from the previous level comes in through 'E'
    bool openSouthAtDoor;    // the way to the next level leaves through 'D'
};

// Column and row of a found cell; -1 in both means no cell of that kind exists.
struct SCellPos {
    int col = -1;
    int row = -1;
};

// Scans row by row, left to right, and returns the first match in that reading order; the outer
// test on p.col stops the scan once a match is found.
SCellPos findCell(const CLevelSource& src, CellKind kind)
{
    SCellPos p;
    for (int row = 0; row < src.height() && p.col < 0; ++row) {
        for (int col = 0; col < src.width(); ++col) {
            if (cellKindOf(src.at(col, row)) == kind) {
                p.col = col;
                p.row = row;
                break;
            }
        }
    }
    return p;
}

bool walkable(const CLevelSource& src, int col, int row)
{
    return isWalkableKind(cellKindOf(src.at(col, row)));
}

// Joins the corner values with single spaces and no trailing space, for example "0 0 0 0 0 2 ...",
// so a quad is one line of the level file.
std::string quadLine(const SQuad& q)
{
    std::string line;
    for (int k = 0; k < 4; ++k) {
        for (int a = 0; a < 3; ++a) {
            if (!line.empty()) {
                line.push_back(' ');
            }
            line += CLevelCompiler::number(q.c[k][a]);
        }
    }
    return line;
}

// Floor quad over x0..x1, z0..z1 facing up; the z extent runs from corner 0 to corner 1.
SQuad floorQuad(float x0, float z0, float x1, float z1)
{
    return SQuad{{{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}}};
}

// Wall quad on the line from a to b (x or z constant), standing up to height h, seen
// counter-clockwise from the side its normal points to.
SQuad wallQuad(Direction facing, float line, float from, float to, float h)
{
    // Any direction other than the three named ones falls through to the west layout.
    switch (facing) {
    case DIR_SOUTH:   // normal +z, room at larger z
        return SQuad{{{from, 0, line}, {to, 0, line}, {to, h, line}, {from, h, line}}};
    case DIR_NORTH:   // normal -z
        return SQuad{{{to, 0, line}, {from, 0, line}, {from, h, line}, {to, h, line}}};
    case DIR_EAST:    // normal +x
        return SQuad{{{line, 0, to}, {line, 0, from}, {line, h, from}, {line, h, to}}};
    case DIR_WEST:    // normal -x
    default:
        return SQuad{{{line, 0, from}, {line, 0, to}, {line, h, to}, {line, h, from}}};
    }
}

// Greedy rectangles over the walkable cells, at most MAX_QUAD_SIDE on a side.
void addFloors(const CLevelSource& src, const SLayout& lay, std::vector<SQuad>& out)
{
    const int w = src.width();
    const int h = src.height();
    // One flag per cell, indexed row * w + col, marking cells a rectangle already covers, so no
    // floor cell gets two quads.
    std::vector<uint8_t> used(static_cast<size_t>(w) * h, 0);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            if (used[row * w + col] || !walkable(src, col, row)) {
                continue;
            }
            // Grows the run to the right while the next cell is free floor; end + 1 - col < 8 caps
            // the width at 8 cells, so a 10-cell row gives quads for columns 0..7 and 8..9.
            int end = col;
            while (end + 1 < w && end + 1 - col < CLevelCompiler::MAX_QUAD_SIDE && !used[row * w + end + 1] &&
                   walkable(src, end + 1, row)) {
                ++end;
            }
            // Then grows the rectangle down one row at a time, but only while every cell of the
            // chosen span in the next row is walkable and unused; the height is capped the same
            // way.
            int bottom = row;
            for (;;) {
                const int next = bottom + 1;
                if (next >= h || next - row >= CLevelCompiler::MAX_QUAD_SIDE) {
                    break;
                }
                bool full = true;
                for (int c = col; c <= end && full; ++c) {
                    full = walkable(src, c, next) && !used[next * w + c];
                }
                if (!full) {
                    break;
                }
                bottom = next;
            }
            for (int r = row; r <= bottom; ++r) {
                for (int c = col; c <= end; ++c) {
                    used[r * w + c] = 1;
                }
            }
            // The quad's far edge is end + 1 and bottom + 1 because each cell spans one unit from
            // its index to the next.
            out.push_back(floorQuad(static_cast<float>(lay.originX + col), static_cast<float>(lay.originZ + row),
                                    static_cast<float>(lay.originX + end + 1),
                                    static_cast<float>(lay.originZ + bottom + 1)));
        }
    }
}

// Walls on every side of a walkable cell that borders no floor, merged along their line.
void addWalls(const CLevelSource& src, const SLayout& lay, float height, std::vector<SQuad>& out)
{
    // A side needs a wall when the cell is walkable and its neighbour that way is not; the door's
    // south side and the entrance's north side are left open only where a corridor joins another
    // level there.
    auto needs = [&](int col, int row, Direction d) {
        if (!walkable(src, col, row) || walkable(src, col + directionDx(d), row + directionDz(d))) {
            return false;
        }
        const CellKind k = cellKindOf(src.at(col, row));
        if (k == CELL_DOOR && d == DIR_SOUTH && lay.openSouthAtDoor) {
            return false;
        }
        if (k == CELL_ENTRY && d == DIR_NORTH && lay.openNorthAtEntry) {
            return false;
        }
        return true;
    };
    const int w = src.width();
    const int h = src.height();
    // North and south sides: runs along x.
    for (Direction side : {DIR_NORTH, DIR_SOUTH}) {
        // A wall on a cell's north side faces south, back into the room, so its visible face
        // points at the floor it bounds.
        const Direction facing = opposite(side);
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                if (!needs(col, row, side)) {
                    continue;
                }
                int end = col;
                // Merges consecutive cells along the row that need the same side, up to
                // MAX_QUAD_SIDE cells; a gap or a door left open ends the run.
                while (end + 1 < w && end + 1 - col < CLevelCompiler::MAX_QUAD_SIDE && needs(end + 1, row, side)) {
                    ++end;
                }
                // A north side lies on the cell's own z edge, a south side one unit further, at
                // row + 1.
                const float line = static_cast<float>(lay.originZ + row + (side == DIR_SOUTH ? 1 : 0));
                out.push_back(wallQuad(facing, line, static_cast<float>(lay.originX + col),
                                       static_cast<float>(lay.originX + end + 1), height));
                // Skips the cells just merged; the loop's ++col then moves on to the first cell
                // after the run.
                col = end;
            }
        }
    }
    // West and east sides: runs along z.
    for (Direction side : {DIR_WEST, DIR_EAST}) {
        const Direction facing = opposite(side);
        for (int col = 0; col < w; ++col) {
            for (int row = 0; row < h; ++row) {
                if (!needs(col, row, side)) {
                    continue;
                }
                int end = row;
                while (end + 1 < h && end + 1 - row < CLevelCompiler::MAX_QUAD_SIDE && needs(col, end + 1, side)) {
                    ++end;
                }
                // As above but along z: a west side lies on the cell's x edge, an east side at col
                // + 1.
                const float line = static_cast<float>(lay.originX + col + (side == DIR_EAST ? 1 : 0));
                out.push_back(wallQuad(facing, line, static_cast<float>(lay.originZ + row),
                                       static_cast<float>(lay.originZ + end + 1), height));
                row = end;
            }
        }
    }
}

float fridgeAngle(Direction open)
{
    // The fridge model opens towards +z; the game turns it about y by the angle.
    switch (open) {
    case DIR_SOUTH: return 0.0f;
    case DIR_EAST: return 90.0f;
    case DIR_NORTH: return 180.0f;
    case DIR_WEST: default: return 270.0f;
    }
}

// Writes a header "keyword:texture:count" followed by one record per line; with no records nothing
// is written, not even the header.
void section(std::ostringstream& out, LevelSection kind, const std::string& texture,
             const std::vector<std::string>& records)
{
    if (records.empty()) {
        return;
    }
    out << levelKeyword(kind) << ':' << texture << ':' << records.size() << '\n';
    for (const std::string& r : records) {
        out << r << '\n';
    }
}

}  // namespace

std::string CLevelCompiler::number(float v)
{
    // Values this close to zero return "0" directly; otherwise "-0.000" from a tiny negative value
    // would trim to "-0".
    if (std::fabs(v) < 0.0005f) {
        return "0";
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    std::string s = buf;
    // %.3f always prints a decimal point, so trimming zeros stops at it and never eats integer
    // digits: "10.000" becomes "10." then "10", and "0.790" becomes "0.79".
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

std::string CLevelCompiler::levelFileName(int number)
{
    char buf[32];
    // Two digits with a leading zero: 1 gives "level01.s3d"; a number over 99 simply gets more
    // digits.
    std::snprintf(buf, sizeof buf, "level%02d.s3d", number);
    return buf;
}

std::vector<SCompiledLevel> CLevelCompiler::compile(const std::vector<CLevelSource>& pack)
{
    std::vector<SCompiledLevel> result;
    std::vector<SLayout> layout(pack.size());
    // The first pass places every level before any geometry is made, because a level's corridor
    // needs the next level's origin.
    int bottom = 0;   // first z below every level placed so far
    for (size_t i = 0; i < pack.size(); ++i) {
        SLayout& lay = layout[i];
        lay.openNorthAtEntry = i > 0;
        lay.openSouthAtDoor = i + 1 < pack.size();
        if (i == 0) {
            lay.originX = 0;
            lay.originZ = 0;
        } else {
            const SCellPos door = findCell(pack[i - 1], CELL_DOOR);
            const SCellPos entry = findCell(pack[i], CELL_ENTRY);
            const SLayout& prev = layout[i - 1];
            // Lines the entrance's column up with the door's column of the previous level, so the
            // corridor runs straight along z.
            lay.originX = prev.originX + door.col - entry.col;
            // The entrance lands at least CORRIDOR_CELLS rows past the door's row, and the grid
            // starts below every earlier level so that grids never overlap: previous originZ 0,
            // door row 9 and entrance row 0 give 0+9+1+2-0 = 12; if earlier levels end at z 10,
            // max(12, 11) keeps 12.
            lay.originZ = std::max(prev.originZ + door.row + 1 + CORRIDOR_CELLS - entry.row, bottom + 1);
        }
        bottom = std::max(bottom, lay.originZ + pack[i].height());
    }

    for (size_t i = 0; i < pack.size(); ++i) {
        const CLevelSource& src = pack[i];
        const SLayout& lay = layout[i];
        const float h = src.wallHeight;
        std::vector<SQuad> floors;
        std::vector<SQuad> walls;
        addFloors(src, lay, floors);
        addWalls(src, lay, h, walls);

        std::vector<std::string> boxes, fridges, doors, statics, lights;
        SCellPos startCell = findCell(src, CELL_START);
        // A level without a player start '@' starts at its entrance.
        if (startCell.col < 0) {
            startCell = findCell(src, CELL_ENTRY);
        }
        for (int row = 0; row < src.height(); ++row) {
            for (int col = 0; col < src.width(); ++col) {
                const char ch = src.at(col, row);
                const float x = static_cast<float>(lay.originX + col);
                const float z = static_cast<float>(lay.originZ + row);
                // Each record holds world coordinates, so cell positions are shifted by the
                // level's origin.
                switch (cellKindOf(ch)) {
                case CELL_CRATE:
                    // A crate is placed by its lower corner; its centre is half a cell in.
                    boxes.push_back(number(x) + " 0 " + number(z));
                    break;
                case CELL_FRIDGE:
                    // A fridge is placed by its centre, where a pushed crate's centre arrives.
                    fridges.push_back(number(x + 0.5f) + " " + number(FRIDGE_CENTRE_HEIGHT) + " " +
                                      number(z + 0.5f) + " " + number(fridgeAngle(fridgeOpenSide(ch))));
                    break;
                case CELL_DOOR:
                    // Hinged at the cell's south-west corner, closing the south side of the nook
                    // (orientation 0: the leaf runs along +x); it swings away from the room.
                    doors.push_back(number(x) + " 0 " + number(z + 1.0f) + " 0 -90");
                    break;
                case CELL_DECOR:
                    statics.push_back(number(x) + " 0 " + number(z));
                    break;
                case CELL_LIGHT:
                    // A light hangs 0.35 below the wall top, over the cell's centre.
                    lights.push_back(number(x + 0.5f) + " " + number(h - 0.35f) + " " + number(z + 0.5f) + " " +
                                     number(src.lightStrength));
                    break;
                default:
                    break;
                }
            }
        }

        // The corridor to the next level: floor from below the door to the next entrance,
        // with a wall on each side.
        if (i + 1 < pack.size()) {
            // Cell positions are looked up again here; the corridor belongs to this level's file
            // only. With door column 3, originX 0, door row 9, originZ 0 and the next entrance at
            // z 12, the floor covers x 3..4 and z 10..12.
            const SCellPos door = findCell(src, CELL_DOOR);
            const SCellPos entry = findCell(pack[i + 1], CELL_ENTRY);
            const float x0 = static_cast<float>(lay.originX + door.col);
            const float z0 = static_cast<float>(lay.originZ + door.row + 1);
            const float z1 = static_cast<float>(layout[i + 1].originZ + entry.row);
            floors.push_back(floorQuad(x0, z0, x0 + 1.0f, z1));
            // The west wall at x0 faces east and the east wall at x0+1 faces west, both into the
            // corridor.
            walls.push_back(wallQuad(DIR_EAST, x0, z0, z1, h));
            walls.push_back(wallQuad(DIR_WEST, x0 + 1.0f, z0, z1, h));
        }

        SCompiledLevel level;
        level.fileName = levelFileName(static_cast<int>(i) + 1);
        level.originX = lay.originX;
        level.originZ = lay.originZ;
        // The start is the centre of the chosen cell, half a unit in from its corner.
        level.startX = static_cast<float>(lay.originX + startCell.col) + 0.5f;
        level.startZ = static_cast<float>(lay.originZ + startCell.row) + 0.5f;

        std::ostringstream out;
        out << "// Cold Crates level " << (i + 1) << ": " << src.title << '\n';
        // Only the file name, without its folders, goes into the header line.
        const size_t slash = src.file.find_last_of('/');
        const std::string sourceName = slash == std::string::npos ? src.file : src.file.substr(slash + 1);
        out << "// made by levelc from " << sourceName << "; edit that file, not this one\n";
        out << "// origin " << lay.originX << ' ' << lay.originZ << '\n';
        out << "// start " << number(level.startX) << ' ' << number(level.startZ) << '\n';
        std::vector<std::string> lines;
        for (const SQuad& q : floors) {
            lines.push_back(quadLine(q));
        }
        section(out, SECTION_FLOOR, src.floorTexture, lines);
        lines.clear();
        for (const SQuad& q : walls) {
            lines.push_back(quadLine(q));
        }
        section(out, SECTION_WALL, src.wallTexture, lines);
        // Sections without a texture of their own write "0" in the texture field.
        section(out, SECTION_BOX, "0", boxes);
        section(out, SECTION_FRIDGE, "0", fridges);
        section(out, SECTION_DOOR, src.doorTexture, doors);
        section(out, SECTION_STATIC, "0", statics);
        section(out, SECTION_LIGHT, "0", lights);
        // Only the first level gets a player record: the eye above the start, and a look-at point
        // LOOK_DISTANCE cells along the level's facing and LOOK_DROP lower, then 0 1 0. A start of
        // 2.5, 1.5 facing south (+z) gives 2.5 1.1 1.5 2.5 0.5 4.5.
        if (i == 0) {
            const float ex = level.startX;
            const float ez = level.startZ;
            const float cx = ex + LOOK_DISTANCE * static_cast<float>(directionDx(src.facing));
            const float cz = ez + LOOK_DISTANCE * static_cast<float>(directionDz(src.facing));
            out << levelKeyword(SECTION_PLAYER) << ":0:1\n"
                << number(ex) << ' ' << number(EYE_HEIGHT) << ' ' << number(ez) << ' ' << number(cx) << ' '
                << number(EYE_HEIGHT - LOOK_DROP) << ' ' << number(cz) << " 0 1 0\n";
        }
        level.text = out.str();
        result.push_back(level);
    }
    return result;
}

bool CLevelCompiler::writePack(const std::vector<SCompiledLevel>& levels, const std::string& outDir,
                               CDiagnostics& diag)
{
    struct stat st;
    // A missing path or a plain file both fail here before anything is written.
    if (stat(outDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        diag.error(outDir, 0, "output folder does not exist");
        return false;
    }
    bool ok = true;
    for (const SCompiledLevel& level : levels) {
        const std::string path = outDir + "/" + level.fileName;
        {
            // Reads any existing file as bytes and skips the write when its text is already
            // identical, so an unchanged level keeps its file untouched.
            std::ifstream old(path, std::ios::binary);
            if (old) {
                std::ostringstream text;
                text << old.rdbuf();
                if (text.str() == level.text) {
                    continue;
                }
            }
        }
        const std::string temp = path + ".tmp";
        {
            // Writes a temporary file beside the target first; a failed write deletes it, counts
            // as an error and moves on to the next level instead of stopping.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << level.text;
            out.flush();
            if (!out) {
                diag.error(temp, 0, "cannot write the level file");
                std::remove(temp.c_str());
                ok = false;
                continue;
            }
        }
        // Only a complete temporary file replaces the level file; if the rename fails, the
        // temporary file is removed and the old file stays.
        if (std::rename(temp.c_str(), path.c_str()) != 0) {
            diag.error(path, 0, "cannot replace the level file");
            std::remove(temp.c_str());
            ok = false;
        }
    }
    // The game loads level files from 01 until one is missing: remove the one after the last
    // level so that files left over from a longer pack are not loaded.
    for (int n = static_cast<int>(levels.size()) + 1; n <= 99; ++n) {
        const std::string stale = outDir + "/" + levelFileName(n);
        // Removal stops at the first missing number, matching how the game stops loading; numbers
        // up to 99 are tried.
        if (stat(stale.c_str(), &st) != 0) {
            break;
        }
        // A file that cannot be removed is reported, and the sweep stops there, since files after
        // it would not be loaded anyway.
        if (std::remove(stale.c_str()) != 0) {
            diag.error(stale, 0, "cannot remove a level file left over from an earlier build");
            ok = false;
            break;
        }
    }
    return ok;
}
