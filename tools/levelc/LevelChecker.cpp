// Structural checks of level sources, reported with file and line.
#include "LevelChecker.h"

namespace {

std::string at(int col)
{
    // Columns are counted from 1 in messages, so index 0 reads as "column 1".
    return "column " + std::to_string(col + 1);
}

// A player comes down the corridor from the previous level holding the walk key and sees the
// room only once inside: a crate straight ahead of the entrance, with nothing but floor between,
// would be pushed before the player knows it is there.
void checkEntranceLine(const CLevelSource& src, int col, int entryRow, CDiagnostics& diag)
{
    // Walks away from the entrance into the room; floor, light and decoration let the view
    // through, and the first other cell, a crate included, ends the walk, so only the nearest
    // crate is reported.
    for (int row = entryRow + 1; row < src.height(); ++row) {
        const CellKind k = cellKindOf(src.at(col, row));
        if (k == CELL_CRATE) {
            diag.error(src.file, src.lineOfRow(row), "the crate at " + at(col) +
                       " stands straight ahead of the entrance: a player walking in would push it before the "
                       "room is in view (move it out of the entrance's column, or put a wall or fridge between)");
        }
        if (k != CELL_FLOOR && k != CELL_LIGHT && k != CELL_DECOR) {
            return;
        }
    }
}

// The first position found of a marker and how many there are, so duplicates can be reported at
// the first one.
struct SFound {
    int col = -1;
    int row = -1;
    int count = 0;
};

}  // namespace

void CLevelChecker::checkSource(const CLevelSource& src, SPlace place, CDiagnostics& diag)
{
    const std::string& f = src.file;
    SFound start, entry, door;
    int crates = 0;
    int fridges = 0;
    int lights = 0;

    for (int row = 0; row < src.height(); ++row) {
        const int line = src.lineOfRow(row);
        for (int col = 0; col < src.width(); ++col) {
            const char ch = src.at(col, row);
            const CellKind k = cellKindOf(ch);
            // Only walkable cells are inspected; walls and void are looked at only as neighbours.
            if (!isWalkableKind(k)) {
                continue;
            }
            SFound* found = k == CELL_START ? &start : k == CELL_ENTRY ? &entry : k == CELL_DOOR ? &door : nullptr;
            if (found) {
                if (found->count == 0) {
                    found->col = col;
                    found->row = row;
                }
                ++found->count;
            }
            crates += k == CELL_CRATE;
            fridges += k == CELL_FRIDGE;
            lights += k == CELL_LIGHT;

            // Every side of a floor cell needs a wall or more floor; a door opens south to the
            // way to the next level and an entrance north to the way from the previous one.
            for (int d = 0; d < 4; ++d) {
                const Direction dir = static_cast<Direction>(d);
                // The open side of a door or entrance is left out here; checkPassage checks that
                // side instead.
                if ((k == CELL_DOOR && dir == DIR_SOUTH) || (k == CELL_ENTRY && dir == DIR_NORTH)) {
                    continue;
                }
                const char n = src.at(col + directionDx(dir), row + directionDz(dir));
                // Each open side is its own error, so a long gap in the wall gives several.
                if (cellKindOf(n) == CELL_VOID) {
                    diag.error(f, line, "the room is open: the floor at " + at(col) + " has nothing on its " +
                               directionName(dir) + " side (add a wall '#')");
                }
            }

            if (k == CELL_FRIDGE) {
                const Direction open = fridgeOpenSide(ch);
                const CellKind front = cellKindOf(src.at(col + directionDx(open), row + directionDz(open)));
                // A door, an entrance or another fridge in front counts as facing a wall, just
                // like any cell that is not walkable.
                if (!isWalkableKind(front) || front == CELL_FRIDGE || front == CELL_DOOR || front == CELL_ENTRY) {
                    diag.error(f, line, "the fridge at " + at(col) + " faces a wall: its open " +
                               directionName(open) + " side needs a floor cell in front of it");
                }
            }
        }
    }

    // Checks a door or entrance: floor on the inside, walls east and west, and only void from the
    // next cell outward to the grid edge. Only the first marker of several is passed in.
    auto checkPassage = [&](const SFound& found, const char* what, Direction inside) {
        const int col = found.col;
        const int row = found.row;
        const int line = src.lineOfRow(row);
        const Direction outside = opposite(inside);
        if (!isWalkableKind(cellKindOf(src.at(col + directionDx(inside), row + directionDz(inside))))) {
            diag.error(f, line, std::string("the ") + what + " at " + at(col) + " needs floor to its " +
                       directionName(inside));
        }
        for (Direction side : {DIR_EAST, DIR_WEST}) {
            if (cellKindOf(src.at(col + directionDx(side), row)) != CELL_WALL) {
                diag.error(f, line, std::string("the ") + what + " at " + at(col) + " needs a wall '#' to its " +
                           directionName(side));
            }
        }
        // Stepping outward by directionDz stops at the first non-void cell, so that column is
        // reported once.
        for (int r = row + directionDz(outside); r >= 0 && r < src.height(); r += directionDz(outside)) {
            if (cellKindOf(src.at(col, r)) != CELL_VOID) {
                diag.error(f, line, std::string("the ") + what + " at " + at(col) +
                           " must be the last cell of its column to the " + directionName(outside) +
                           ": the way to the " + (inside == DIR_NORTH ? "next" : "previous") +
                           " level leaves the grid there");
                break;
            }
        }
    };

    // Duplicates are reported at the first one's row, and the first is the one checked by
    // checkPassage below.
    if (start.count > 1) {
        diag.error(f, src.lineOfRow(start.row), "more than one player start '@'");
    }
    if (entry.count > 1) {
        diag.error(f, src.lineOfRow(entry.row), "more than one entrance 'E'");
    }
    if (door.count > 1) {
        diag.error(f, src.lineOfRow(door.row), "more than one door 'D'");
    }
    if (door.count > 0) {
        checkPassage(door, "door", DIR_NORTH);
    }
    if (entry.count > 0) {
        checkPassage(entry, "entrance", DIR_SOUTH);
        checkEntranceLine(src, entry.col, entry.row, diag);
    }
    if (place.first) {
        // The first level may start at an entrance instead of '@'.
        if (start.count == 0 && entry.count == 0) {
            diag.error(f, src.mapLine, "the first level needs a player start '@'");
        }
    } else {
        if (start.count > 0) {
            diag.error(f, src.lineOfRow(start.row),
                       "only the first level has a player start '@'; later levels start at their entrance 'E'");
        }
        if (entry.count == 0) {
            diag.error(f, src.mapLine, "the level needs an entrance 'E' in its north wall, where the way from "
                       "the previous level comes in");
        }
    }
    // A one-level pack is both first and last: it needs no door, and a player start alone is
    // enough.
    if (!place.last && door.count == 0) {
        diag.error(f, src.mapLine, "the level needs a door 'D' in its south wall that leads to the next level");
    }
    if (place.last && door.count > 0) {
        diag.warning(f, src.lineOfRow(door.row), "the door of the last level leads nowhere");
    }
    // Crates and fridges are counted across the whole grid, so extra fridges are allowed but each
    // crate needs one.
    if (crates > fridges) {
        diag.error(f, src.mapLine, std::to_string(crates) + " crates but only " + std::to_string(fridges) +
                   " fridges: a crate with no fridge can never be stored");
    }
    if (fridges > 32) {
        diag.error(f, src.mapLine, "more than 32 fridges");
    }
    if (crates == 0) {
        diag.warning(f, src.mapLine, "no crates: the level is solved as soon as it starts");
    }
    if (lights == 0) {
        diag.warning(f, src.mapLine, "no light '*': the level will be dark");
    }
}

void CLevelChecker::checkPack(const std::vector<CLevelSource>& pack, CDiagnostics& diag)
{
    // The 100th level's file is named, and every level is still checked.
    if (pack.size() > 99) {
        diag.error(pack[99].file, 0, "a game holds at most 99 levels");
    }
    for (size_t i = 0; i < pack.size(); ++i) {
        // Only index 0 is first and only the final index is last.
        checkSource(pack[i], {i == 0, i + 1 == pack.size()}, diag);
    }
}
