// Reading the world's floor tiles, walls, crates, fridges and doors into a grid puzzle.
#include "LevelPuzzle.h"

#include <algorithm>
#include <cmath>

#include "Door.h"
#include "Level.h"
#include "LevelNotes.h"

// Where the grid lies in world units, and the cell of a unit square.
struct SGridPlace {
    int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    int cellAt(const CPushPuzzle& p, int x, int z) const {
        return x < minX || x >= maxX || z < minZ || z >= maxZ ? -1 : p.cell(x - minX, z - minZ);
    }
};

namespace {

const int MAX_GRID_SIDE = 512;  // larger worlds are not checked

bool whole(float v) { return std::fabs(v - std::round(v)) < 0.01f; }
int toInt(float v) { return static_cast<int>(std::lround(v)); }
int cellOf(float v) { return static_cast<int>(std::floor(v + 0.001f)); }

struct SBounds {
    float lowX, highX, lowZ, highZ;
};

SBounds boundsOf(const CObject* o) {
    SBounds b{o->pts[0][0], o->pts[0][0], o->pts[2][0], o->pts[2][0]};
    for (int k = 1; k < 4; ++k) {
        b.lowX = std::min(b.lowX, o->pts[0][k]), b.highX = std::max(b.highX, o->pts[0][k]);
        b.lowZ = std::min(b.lowZ, o->pts[2][k]), b.highZ = std::max(b.highZ, o->pts[2][k]);
    }
    return b;
}

// The side through which a fridge turned by angle degrees takes a crate.
Direction openSide(float angle) {
    const int a = ((toInt(angle) % 360) + 360) % 360;
    return a == 0 ? DIR_SOUTH : a == 90 ? DIR_EAST : a == 180 ? DIR_NORTH : DIR_WEST;
}

// The two cells (x, z, x, z) on either side of a door leaf, by the door's hinge and turn.
void doorwayCells(const CDoor* door, int cells[4]) {
    const int hx = toInt(door->pts[0][0]), hz = toInt(door->pts[2][0]);
    const int a = ((toInt(door->orientation) % 360) + 360) % 360;
    const int pairs[4][4] = {{hx, hz - 1, hx, hz}, {hx - 1, hz, hx, hz}, {hx - 1, hz - 1, hx - 1, hz},
                             {hx - 1, hz - 1, hx, hz - 1}};
    for (int i = 0; i < 4; ++i) cells[i] = pairs[a / 90 % 4][i];
}

bool wholeBounds(const SBounds& b) { return whole(b.lowX) && whole(b.highX) && whole(b.lowZ) && whole(b.highZ); }

// Adds one to every entry of [low, high) of a run, through the run's difference array.
void markRun(std::vector<int>& difference, int low, int high) {
    if (low >= high) return;
    ++difference[low];
    --difference[high];
}

// The floor: every quad marks its rectangle in a two-dimensional difference array, so the
// cost is one step per quad and one per cell however large the quads are.
void markFloor(const CLevel& level, const SGridPlace& g, CPushPuzzle& p) {
    const int w = p.width, h = p.height;
    std::vector<int> difference(static_cast<size_t>(w + 1) * (h + 1), 0);
    auto at = [&](int col, int row) -> int& { return difference[static_cast<size_t>(row) * (w + 1) + col]; };
    for (const CObject* o : level.objects) {
        if (o->kind != KIND_FLOOR) continue;
        const SBounds b = boundsOf(o);
        const int x0 = toInt(b.lowX) - g.minX, x1 = toInt(b.highX) - g.minX;
        const int z0 = toInt(b.lowZ) - g.minZ, z1 = toInt(b.highZ) - g.minZ;
        if (x0 >= x1 || z0 >= z1) continue;
        ++at(x0, z0), --at(x1, z0), --at(x0, z1), ++at(x1, z1);
    }
    for (int row = 0; row <= h; ++row)
        for (int col = 0; col <= w; ++col) {
            if (col > 0) at(col, row) += at(col - 1, row);
            if (row > 0) at(col, row) += at(col, row - 1);
            if (col > 0 && row > 0) at(col, row) -= at(col - 1, row - 1);
        }
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if (at(col, row) > 0) p.floor[p.cell(col, row)] = 1;
}

// The walls: each wall line marks its run of cell sides in a difference array per grid line.
void markWalls(const CLevel& level, const SGridPlace& g, CPushPuzzle& p) {
    const int w = p.width, h = p.height;
    // along[x] for the lines x = const (runs over z), across[z] for z = const (runs over x).
    std::vector<std::vector<int>> along(w + 1, std::vector<int>(h + 1, 0));
    std::vector<std::vector<int>> across(h + 1, std::vector<int>(w + 1, 0));
    for (const CObject* o : level.objects) {
        if (o->kind != KIND_WALL) continue;
        const SBounds b = boundsOf(o);
        if (!wholeBounds(b)) continue;
        if (toInt(b.lowX) == toInt(b.highX)) {
            const int x = toInt(b.lowX) - g.minX;
            if (x < 0 || x > w) continue;
            markRun(along[x], std::max(0, toInt(b.lowZ) - g.minZ), std::min(h, toInt(b.highZ) - g.minZ));
        } else if (toInt(b.lowZ) == toInt(b.highZ)) {
            const int z = toInt(b.lowZ) - g.minZ;
            if (z < 0 || z > h) continue;
            markRun(across[z], std::max(0, toInt(b.lowX) - g.minX), std::min(w, toInt(b.highX) - g.minX));
        }
    }
    // The line x closes the sides between the cells x - 1 and x; likewise for z.
    for (int x = 0; x <= w; ++x)
        for (int z = 0, count = 0; z < h; ++z)
            if ((count += along[x][z]) > 0) {
                if (x > 0) p.addWall(p.cell(x - 1, z), DIR_EAST);
                if (x < w) p.addWall(p.cell(x, z), DIR_WEST);
            }
    for (int z = 0; z <= h; ++z)
        for (int x = 0, count = 0; x < w; ++x)
            if ((count += across[z][x]) > 0) {
                if (z > 0) p.addWall(p.cell(x, z - 1), DIR_SOUTH);
                if (z < h) p.addWall(p.cell(x, z), DIR_NORTH);
            }
}

// The extent of the floor in whole units; false when it is not on whole units, empty, or
// larger than the puzzle is checked for. The sides are compared in wide arithmetic, so no
// floor can overflow them.
bool gridPlace(const CLevel& level, SGridPlace& g) {
    bool any = false;
    double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (const CObject* o : level.objects) {
        if (o->kind != KIND_FLOOR) continue;
        const SBounds b = boundsOf(o);
        if (!wholeBounds(b)) return false;
        if (!any) minX = b.lowX, maxX = b.highX, minZ = b.lowZ, maxZ = b.highZ;
        minX = std::min<double>(minX, b.lowX), maxX = std::max<double>(maxX, b.highX);
        minZ = std::min<double>(minZ, b.lowZ), maxZ = std::max<double>(maxZ, b.highZ);
        any = true;
    }
    if (!any || !std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minZ) || !std::isfinite(maxZ) ||
        std::round(maxX) - std::round(minX) > MAX_GRID_SIDE || std::round(maxZ) - std::round(minZ) > MAX_GRID_SIDE)
        return false;
    g.minX = toInt(float(minX)), g.maxX = toInt(float(maxX)), g.minZ = toInt(float(minZ)), g.maxZ = toInt(float(maxZ));
    return true;
}

// The crates and full fridges of the level, on a grid built for it.
void fillLevelState(const CLevel& level, int levelNumber, const SGridPlace& g, const CPushPuzzle& p,
                    SPuzzleState& s) {
    s = SPuzzleState();
    int fridge = 0;
    for (const CObject* o : level.objects) {
        if (o->stage != levelNumber || o->kind != KIND_FRIDGE) continue;
        const int c = g.cellAt(p, cellOf(o->pos[0]), cellOf(o->pos[2]));
        if (c < 0 || fridge >= CPushPuzzle::MAX_FRIDGES) continue;
        if (o->satisfied) s.fullFridges |= 1u << fridge;
        ++fridge;
    }
    for (const CObject* o : level.objects) {
        if (o->stage != levelNumber || o->kind != KIND_BOX || o->satisfied) continue;
        const int c = g.cellAt(p, cellOf(o->pos[0]), cellOf(o->pos[2]));
        if (c >= 0 && p.fridgeAt[c] < 0) s.crates.push_back(c);
    }
    std::sort(s.crates.begin(), s.crates.end());
}

// The grid of the level: floor, walls, doorways, entrance and fridges.
bool buildLevelGrid(const CLevel& level, int levelNumber, CPushPuzzle& p, SGridPlace& g) {
    if (!gridPlace(level, g)) return false;
    p.resize(g.maxX - g.minX, g.maxZ - g.minZ);
    markFloor(level, g, p);
    markWalls(level, g, p);

    // Doorways: the cells on both sides of every door leaf are no place for a crate.
    for (const CObject* o : level.objects) {
        if (o->kind != KIND_DOOR) continue;
        int pair[4];
        doorwayCells(static_cast<const CDoor*>(o), pair);
        for (int i = 0; i < 2; ++i) {
            const int c = g.cellAt(p, pair[2 * i], pair[2 * i + 1]);
            if (c >= 0) p.barred[c] = 1;
        }
    }
    // The entrance from the previous level.
    SLevelNotes notes;
    if (levelNumber > 1 && readLevelNotes(levelNumber, notes) && notes.hasStart) {
        const int c = g.cellAt(p, cellOf(notes.startX), cellOf(notes.startZ));
        if (c >= 0) p.barred[c] = 1;
    }
    for (const CObject* o : level.objects) {
        if (o->stage != levelNumber || o->kind != KIND_FRIDGE) continue;
        const int c = g.cellAt(p, cellOf(o->pos[0]), cellOf(o->pos[2]));
        if (c < 0 || static_cast<int>(p.fridges.size()) >= CPushPuzzle::MAX_FRIDGES) continue;
        p.addFridge(c, openSide(static_cast<const CDoriZor*>(o)->angle));
    }
    return true;
}

// A shut leaf closes the side between the two cells it stands between.
void markShutDoors(const CLevel& level, const SGridPlace& g, const CPushPuzzle& p, SLevelGridPlace& place) {
    for (const CObject* o : level.objects) {
        if (o->kind != KIND_DOOR) continue;
        const CDoor* door = static_cast<const CDoor*>(o);
        if (door->satisfied) continue;
        int cells[4];
        doorwayCells(door, cells);
        const int first = g.cellAt(p, cells[0], cells[1]), second = g.cellAt(p, cells[2], cells[3]);
        if (first < 0 || second < 0) continue;
        const Direction towards = cells[0] < cells[2] ? DIR_EAST : DIR_SOUTH;
        place.shutDoors[first] |= static_cast<uint8_t>(1u << towards);
        place.shutDoors[second] |= static_cast<uint8_t>(1u << opposite(towards));
    }
}

// What the grid is built from: the level number, every floor, wall and door, and the
// level's fridges. The grid is built again only when this changes (a new level, a new world
// or a load), not for a push.
std::vector<float> gridSource(const CLevel& level, int levelNumber) {
    std::vector<float> source{static_cast<float>(levelNumber), static_cast<float>(level.objects.size())};
    for (const CObject* o : level.objects) {
        const bool fridge = o->stage == levelNumber && o->kind == KIND_FRIDGE;
        if (o->kind != KIND_FLOOR && o->kind != KIND_WALL && o->kind != KIND_DOOR && !fridge) continue;
        if (fridge) {
            source.insert(source.end(), {o->pos[0], o->pos[2], static_cast<const CDoriZor*>(o)->angle});
        } else if (o->kind == KIND_DOOR) {
            source.insert(source.end(), {o->pts[0][0], o->pts[2][0], static_cast<const CDoor*>(o)->orientation});
        } else {
            const SBounds b = boundsOf(o);
            source.insert(source.end(), {static_cast<float>(o->kind), b.lowX, b.highX, b.lowZ, b.highZ});
        }
    }
    return source;
}

}  // namespace

bool buildLevelPuzzle(const CLevel& level, int levelNumber, CPushPuzzle& p, SPuzzleState& s, SLevelGridPlace* place) {
    s = SPuzzleState();
    SGridPlace g;
    if (!buildLevelGrid(level, levelNumber, p, g)) return false;
    fillLevelState(level, levelNumber, g, p, s);
    if (place) {
        place->originX = g.minX;
        place->originZ = g.minZ;
        place->shutDoors.assign(p.floor.size(), 0);
        markShutDoors(level, g, p, *place);
    }
    return true;
}

int SLevelGrid::cellAt(float x, float z) const {
    const int col = cellOf(x) - originX, row = cellOf(z) - originZ;
    if (col < 0 || col >= puzzle.width || row < 0 || row >= puzzle.height) return -1;
    const int c = puzzle.cell(col, row);
    return puzzle.floor[c] ? c : -1;
}

void SLevelGrid::centreOf(int cell, float& x, float& z) const {
    x = static_cast<float>(originX + puzzle.colOf(cell)) + 0.5f;
    z = static_cast<float>(originZ + puzzle.rowOf(cell)) + 0.5f;
}

namespace {

// Floods over floor from the given cells; barred cells are taken in but not passed through.
std::vector<uint8_t> roomOf(const CPushPuzzle& p, const std::vector<int>& from) {
    std::vector<uint8_t> in(p.floor.size(), 0);
    std::vector<int> todo;
    for (int c : from)
        if (c >= 0 && !in[c]) in[c] = 1, todo.push_back(c);
    while (!todo.empty()) {
        const int c = todo.back();
        todo.pop_back();
        if (p.barred[c]) continue;
        for (int d = 0; d < 4; ++d) {
            const int n = p.neighbour(c, static_cast<Direction>(d));
            if (n >= 0 && !in[n] && p.floor[n] && !p.wallBetween(c, static_cast<Direction>(d))) {
                in[n] = 1;
                todo.push_back(n);
            }
        }
    }
    return in;
}

// The first room cell a walk from `start` over the world's floor comes to, or -1.
int firstRoomCell(const CPushPuzzle& p, const std::vector<uint8_t>& room, int start) {
    if (start < 0 || !p.floor[start]) return -1;
    std::vector<uint8_t> seen(p.floor.size(), 0);
    std::vector<int> todo{start};
    seen[start] = 1;
    for (size_t at = 0; at < todo.size(); ++at) {
        const int c = todo[at];
        if (room[c]) return c;
        for (int d = 0; d < 4; ++d) {
            const int n = p.neighbour(c, static_cast<Direction>(d));
            if (n >= 0 && !seen[n] && p.floor[n] && !p.wallBetween(c, static_cast<Direction>(d)))
                seen[n] = 1, todo.push_back(n);
        }
    }
    return -1;
}

}  // namespace

bool readLevelGrid(const CLevel& level, int levelNumber, float playerX, float playerZ, SLevelGrid& grid,
                   CLevelGridCache& cache) {
    SPuzzleState state;
    int originX = 0, originZ = 0;
    const CPushPuzzle* built = cache.read(level, levelNumber, state, originX, originZ);
    if (!built || state.crates.empty()) return false;
    const CPushPuzzle& world = *built;
    std::vector<int> seeds = state.crates;
    for (const SFridge& f : world.fridges) seeds.push_back(f.cell);
    const std::vector<uint8_t> room = roomOf(world, seeds);

    int lowCol = world.width, highCol = -1, lowRow = world.height, highRow = -1;
    for (int c = 0; c < static_cast<int>(room.size()); ++c) {
        if (!room[c]) continue;
        lowCol = std::min(lowCol, world.colOf(c)), highCol = std::max(highCol, world.colOf(c));
        lowRow = std::min(lowRow, world.rowOf(c)), highRow = std::max(highRow, world.rowOf(c));
    }
    CPushPuzzle& p = grid.puzzle;
    p.resize(highCol - lowCol + 1, highRow - lowRow + 1);
    grid.originX = originX + lowCol;
    grid.originZ = originZ + lowRow;
    auto inRoom = [&](int c) { return p.cell(world.colOf(c) - lowCol, world.rowOf(c) - lowRow); };
    for (int c = 0; c < static_cast<int>(room.size()); ++c) {
        if (!room[c]) continue;
        const int r = inRoom(c);
        p.floor[r] = 1;
        p.barred[r] = world.barred[c];
        p.walls[r] = world.walls[c];
        // A side that leads off the room's floor is closed for the room.
        for (int d = 0; d < 4; ++d) {
            const int n = world.neighbour(c, static_cast<Direction>(d));
            if (n < 0 || !room[n]) p.addWall(r, static_cast<Direction>(d));
        }
    }
    for (const SFridge& f : world.fridges) p.addFridge(inRoom(f.cell), f.open);
    grid.state = SPuzzleState();
    grid.state.fullFridges = state.fullFridges;
    for (int c : state.crates) grid.state.crates.push_back(inRoom(c));
    std::sort(grid.state.crates.begin(), grid.state.crates.end());

    const int col = cellOf(playerX) - originX, row = cellOf(playerZ) - originZ;
    const int playerCell = col < 0 || col >= world.width || row < 0 || row >= world.height ? -1 : world.cell(col, row);
    const int entered = playerCell >= 0 && room[playerCell] ? playerCell : firstRoomCell(world, room, playerCell);
    grid.state.player = entered >= 0 ? inRoom(entered) : -1;
    return true;
}

CLevelGridCache::CLevelGridCache() {}
CLevelGridCache::~CLevelGridCache() {}

const CPushPuzzle* CLevelGridCache::read(const CLevel& level, int levelNumber, SPuzzleState& state, int& originX,
                                         int& originZ) {
    std::vector<float> source = gridSource(level, levelNumber);
    if (source != builtFrom) {
        builtFrom.swap(source);
        grid.reset(new CPushPuzzle());
        place.reset(new SGridPlace());
        if (!buildLevelGrid(level, levelNumber, *grid, *place)) grid.reset();
        ++builds;
    }
    if (!grid) return nullptr;
    fillLevelState(level, levelNumber, *place, *grid, state);
    originX = place->minX, originZ = place->minZ;
    return grid.get();
}
