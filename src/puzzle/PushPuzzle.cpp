// Grid model of a level and the game's push rules on it.
#include "PushPuzzle.h"

#include <algorithm>
#include <deque>

const char* pushOutcomeName(PushOutcome o)
{
    switch (o) {
    case PUSH_MOVES: return "moves";
    case PUSH_FILLS_FRIDGE: return "fills the fridge";
    case PUSH_WALL: return "blocked by a wall";
    case PUSH_CRATE: return "blocked by a crate";
    case PUSH_FRIDGE_SIDE: return "fridge not open on that side";
    case PUSH_FRIDGE_FULL: return "fridge already full";
    case PUSH_BARRED: return "a cell crates may not enter";
    }
    // Returned only for values outside the enum.
    return "?";
}

// Clears the whole model, including fridges and the start position. The cell count w*h is computed
// in size_t.
void CPushPuzzle::resize(int w, int h)
{
    width = w;
    height = h;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    floor.assign(n, 0);
    barred.assign(n, 0);
    walls.assign(n, 0);
    // -1 means no fridge; any other value is an index into fridges.
    fridgeAt.assign(n, -1);
    fridges.clear();
    start = SPuzzleState();
}

int CPushPuzzle::neighbour(int c, Direction d) const
{
    // A negative cell gives -1, so chained calls stay -1. For example, the cell behind a front
    // that is off the grid is also -1.
    if (c < 0) {
        return -1;
    }
    const int col = colOf(c) + directionDx(d);
    const int row = rowOf(c) + directionDz(d);
    if (col < 0 || col >= width || row < 0 || row >= height) {
        return -1;
    }
    return cell(col, row);
}

bool CPushPuzzle::wallBetween(int c, Direction d) const
{
    // Walls are kept as one bit per side, and a wall may be recorded on either cell. So both c's
    // bit d and the neighbour's bit for opposite(d) are checked. c must be a valid cell.
    if (walls[c] & (1u << d)) {
        return true;
    }
    const int n = neighbour(c, d);
    return n >= 0 && (walls[n] & (1u << opposite(d)));
}

void CPushPuzzle::addWall(int c, Direction d)
{
    walls[c] |= static_cast<uint8_t>(1u << d);
}

void CPushPuzzle::addFridge(int c, Direction open)
{
    // A fridge's index is its order of addition, which is also its bit in fullFridges.
    fridgeAt[c] = static_cast<int>(fridges.size());
    fridges.push_back({c, open});
}

CPushPuzzle CPushPuzzle::fromSource(const CLevelSource& src)
{
    CPushPuzzle p;
    p.resize(src.width(), src.height());
    int entry = -1;
    for (int row = 0; row < src.height(); ++row) {
        for (int col = 0; col < src.width(); ++col) {
            const char ch = src.at(col, row);
            const CellKind k = cellKindOf(ch);
            const int c = p.cell(col, row);
            // Void, wall and invalid cells stay non-floor.
            if (!isWalkableKind(k)) {
                continue;
            }
            p.floor[c] = 1;
            switch (k) {
            case CELL_START:
                p.start.player = c;
                break;
            case CELL_ENTRY:
                entry = c;
                // Entry and door cells are floor the player may walk on, but crates may not enter
                // them.
                p.barred[c] = 1;
                break;
            case CELL_DOOR:
                p.barred[c] = 1;
                p.exit = c;
                break;
            case CELL_CRATE:
                p.start.crates.push_back(c);
                break;
            case CELL_FRIDGE:
                // Fridges beyond MAX_FRIDGES stay plain floor with no fridge.
                if (static_cast<int>(p.fridges.size()) < MAX_FRIDGES) {
                    p.addFridge(c, fridgeOpenSide(ch));
                }
                break;
            default:
                break;
            }
        }
    }
    // '@' takes precedence over 'E'. When a kind appears more than once, the last one scanned
    // wins. With neither, the player keeps SPuzzleState's default.
    if (p.start.player < 0) {
        p.start.player = entry;
    }
    // Crates are sorted because hasCrate and applyPush use binary search.
    std::sort(p.start.crates.begin(), p.start.crates.end());
    return p;
}

bool CPushPuzzle::hasCrate(const SPuzzleState& s, int c) const
{
    return std::binary_search(s.crates.begin(), s.crates.end(), c);
}

bool CPushPuzzle::walkable(const SPuzzleState& s, int c) const
{
    // Fridge cells block walking even when empty, and so do crates.
    return c >= 0 && floor[c] && fridgeAt[c] < 0 && !hasCrate(s, c);
}

PushOutcome CPushPuzzle::pushOutcome(const SPuzzleState& s, int crateCell, Direction d) const
{
    const int t = neighbour(crateCell, d);
    // The checks run in order: wall or edge or non-floor, then crate, then fridge, then barred. A
    // barred fridge cell therefore reports a fridge outcome.
    if (t < 0 || wallBetween(crateCell, d) || !floor[t]) {
        return PUSH_WALL;
    }
    if (hasCrate(s, t)) {
        return PUSH_CRATE;
    }
    const int f = fridgeAt[t];
    if (f >= 0) {
        if (s.fullFridges & (1u << f)) {
            return PUSH_FRIDGE_FULL;
        }
        // A crate moving in direction d enters through the side facing back against d.
        if (fridges[f].open != opposite(d)) {
            return PUSH_FRIDGE_SIDE;
        }
        return PUSH_FILLS_FRIDGE;
    }
    if (barred[t]) {
        return PUSH_BARRED;
    }
    return PUSH_MOVES;
}

// The outcome is not checked here, so callers must first get PUSH_MOVES or PUSH_FILLS_FRIDGE. If
// there is no crate on crateCell, s is left unchanged.
void CPushPuzzle::applyPush(SPuzzleState& s, int crateCell, Direction d) const
{
    const int t = neighbour(crateCell, d);
    auto it = std::lower_bound(s.crates.begin(), s.crates.end(), crateCell);
    if (it == s.crates.end() || *it != crateCell) {
        return;
    }
    s.crates.erase(it);
    // A crate entering a fridge leaves the crate list and sets that fridge's bit instead.
    if (fridgeAt[t] >= 0) {
        s.fullFridges |= 1u << fridgeAt[t];
    } else {
        // The moved crate is inserted at its sorted place, keeping the order hasCrate relies on.
        s.crates.insert(std::lower_bound(s.crates.begin(), s.crates.end(), t), t);
    }
    // The player steps into the cell the crate left.
    s.player = crateCell;
}

std::vector<uint8_t> CPushPuzzle::reach(const SPuzzleState& s) const
{
    std::vector<uint8_t> seen(floor.size(), 0);
    // If the player's own cell fails walkable (out of range, a fridge, or holding a crate), only
    // that cell is marked, and only when it is in range.
    if (!walkable(s, s.player)) {
        if (s.player >= 0 && s.player < static_cast<int>(seen.size())) {
            seen[s.player] = 1;
        }
        return seen;
    }
    std::vector<int> todo{s.player};
    seen[s.player] = 1;
    while (!todo.empty()) {
        const int c = todo.back();
        todo.pop_back();
        for (int d = 0; d < 4; ++d) {
            const int n = neighbour(c, static_cast<Direction>(d));
            // A stack is enough here since only reachability matters, not distances.
            if (n >= 0 && !seen[n] && !wallBetween(c, static_cast<Direction>(d)) && walkable(s, n)) {
                seen[n] = 1;
                todo.push_back(n);
            }
        }
    }
    return seen;
}

bool CPushPuzzle::walkPath(const SPuzzleState& s, int target, std::string& path) const
{
    path.clear();
    if (s.player == target) {
        return true;
    }
    // -2 marks an unvisited cell and -1 the start; any other value is the cell it was reached
    // from.
    std::vector<int> from(floor.size(), -2);
    // The search is breadth-first, so the first time target is taken from the queue gives a path
    // with the fewest steps.
    std::deque<int> todo{s.player};
    from[s.player] = -1;
    static const char letters[4] = {'n', 'e', 's', 'w'};
    while (!todo.empty()) {
        const int c = todo.front();
        todo.pop_front();
        if (c == target) {
            // Walks back along from, appending the direction from prev to at at each step, then
            // reverses the letters into walking order.
            for (int at = target; from[at] >= 0; at = from[at]) {
                const int prev = from[at];
                for (int d = 0; d < 4; ++d) {
                    if (neighbour(prev, static_cast<Direction>(d)) == at) {
                        path.push_back(letters[d]);
                    }
                }
            }
            std::reverse(path.begin(), path.end());
            return true;
        }
        for (int d = 0; d < 4; ++d) {
            const int n = neighbour(c, static_cast<Direction>(d));
            // target is only queued when it is walkable, so an occupied or fridge target returns
            // false.
            if (n >= 0 && from[n] == -2 && !wallBetween(c, static_cast<Direction>(d)) && walkable(s, n)) {
                from[n] = c;
                todo.push_back(n);
            }
        }
    }
    return false;
}

// Uses every fridge, full or not, and treats every floor cell without a fridge as a place to
// stand. It ignores barred doorways, unlike liveCellsToward with pushStandCells.
std::vector<uint8_t> CPushPuzzle::liveCells() const
{
    std::vector<uint8_t> live(floor.size(), 0);
    // A cell a crate may occupy, and one the player may stand on, ignoring other crates.
    auto crateCell = [&](int c) { return c >= 0 && floor[c] && !barred[c] && fridgeAt[c] < 0; };
    auto standCell = [&](int c) { return c >= 0 && floor[c] && fridgeAt[c] < 0; };
    std::vector<int> todo;
    for (const SFridge& f : fridges) {
        const int front = neighbour(f.cell, f.open);
        const int behind = neighbour(front, f.open);
        if (crateCell(front) && !wallBetween(front, opposite(f.open)) && standCell(behind) &&
            !wallBetween(behind, opposite(f.open)) && !live[front]) {
            live[front] = 1;
            todo.push_back(front);
        }
    }
    while (!todo.empty()) {
        const int x = todo.back();
        todo.pop_back();
        for (int d = 0; d < 4; ++d) {
            // A crate on y pushed towards d lands on x; the player stands on z behind it.
            const Direction back = opposite(static_cast<Direction>(d));
            // Example: for d east, back is west, so y is west of x and z is west of y.
            const int y = neighbour(x, back);
            const int z = neighbour(y, back);
            if (crateCell(y) && !live[y] && !wallBetween(y, static_cast<Direction>(d)) && standCell(z) &&
                !wallBetween(z, static_cast<Direction>(d))) {
                live[y] = 1;
                todo.push_back(y);
            }
        }
    }
    return live;
}

std::string CPushPuzzle::describe(int c) const
{
    // Column and row are given 1-based for messages.
    return "column " + std::to_string(colOf(c) + 1) + ", row " + std::to_string(rowOf(c) + 1);
}
