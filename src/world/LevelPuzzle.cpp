// Reading the world's floor tiles, walls, crates, fridges and doors into a grid puzzle.
#include "LevelPuzzle.h"

#include <algorithm>
#include <cmath>

#include "Door.h"
#include "Level.h"
#include "LevelNotes.h"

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

}  // namespace

bool buildLevelPuzzle(const CLevel& level, int levelNumber, CPushPuzzle& p, SPuzzleState& s, SLevelGridPlace* place) {
    s = SPuzzleState();
    bool any = false;
    int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (const CObject* o : level.objects) {
        if (o->kind != KIND_FLOOR) continue;
        const SBounds b = boundsOf(o);
        if (!whole(b.lowX) || !whole(b.highX) || !whole(b.lowZ) || !whole(b.highZ)) return false;
        if (!any) minX = toInt(b.lowX), maxX = toInt(b.highX), minZ = toInt(b.lowZ), maxZ = toInt(b.highZ);
        minX = std::min(minX, toInt(b.lowX)), maxX = std::max(maxX, toInt(b.highX));
        minZ = std::min(minZ, toInt(b.lowZ)), maxZ = std::max(maxZ, toInt(b.highZ));
        any = true;
    }
    if (!any || maxX - minX > MAX_GRID_SIDE || maxZ - minZ > MAX_GRID_SIDE) return false;
    p.resize(maxX - minX, maxZ - minZ);
    if (place) {
        place->originX = minX;
        place->originZ = minZ;
        place->shutDoors.assign(p.floor.size(), 0);
    }
    auto cellAt = [&](int x, int z) { return x < minX || x >= maxX || z < minZ || z >= maxZ ? -1 : p.cell(x - minX, z - minZ); };

    for (const CObject* o : level.objects) {
        if (o->kind != KIND_FLOOR) continue;
        const SBounds b = boundsOf(o);
        for (int x = toInt(b.lowX); x < toInt(b.highX); ++x)
            for (int z = toInt(b.lowZ); z < toInt(b.highZ); ++z) p.floor[cellAt(x, z)] = 1;
    }
    for (const CObject* o : level.objects) {
        if (o->kind != KIND_WALL) continue;
        const SBounds b = boundsOf(o);
        if (!whole(b.lowX) || !whole(b.highX) || !whole(b.lowZ) || !whole(b.highZ)) continue;
        if (toInt(b.lowX) == toInt(b.highX)) {  // the line x = const closes the sides between x - 1 and x
            const int x = toInt(b.lowX);
            for (int z = toInt(b.lowZ); z < toInt(b.highZ); ++z) {
                if (cellAt(x - 1, z) >= 0) p.addWall(cellAt(x - 1, z), DIR_EAST);
                if (cellAt(x, z) >= 0) p.addWall(cellAt(x, z), DIR_WEST);
            }
        } else if (toInt(b.lowZ) == toInt(b.highZ)) {
            const int z = toInt(b.lowZ);
            for (int x = toInt(b.lowX); x < toInt(b.highX); ++x) {
                if (cellAt(x, z - 1) >= 0) p.addWall(cellAt(x, z - 1), DIR_SOUTH);
                if (cellAt(x, z) >= 0) p.addWall(cellAt(x, z), DIR_NORTH);
            }
        }
    }

    // Doorways: the cells on both sides of every door leaf are no place for a crate.
    for (const CObject* o : level.objects) {
        if (o->kind != KIND_DOOR) continue;
        const CDoor* door = static_cast<const CDoor*>(o);
        const int hx = toInt(door->pts[0][0]), hz = toInt(door->pts[2][0]);
        const int a = ((toInt(door->orientation) % 360) + 360) % 360;
        const int cells[4][4] = {{hx, hz - 1, hx, hz}, {hx - 1, hz, hx, hz}, {hx - 1, hz - 1, hx - 1, hz},
                                 {hx - 1, hz - 1, hx, hz - 1}};
        const int* pair = cells[a / 90 % 4];
        for (int i = 0; i < 2; ++i)
            if (cellAt(pair[2 * i], pair[2 * i + 1]) >= 0) p.barred[cellAt(pair[2 * i], pair[2 * i + 1])] = 1;
        // A shut leaf closes the side between the two cells it stands between.
        const int first = cellAt(pair[0], pair[1]), second = cellAt(pair[2], pair[3]);
        if (place && !door->satisfied && first >= 0 && second >= 0) {
            const Direction towards = pair[0] < pair[2] ? DIR_EAST : DIR_SOUTH;
            place->shutDoors[first] |= static_cast<uint8_t>(1u << towards);
            place->shutDoors[second] |= static_cast<uint8_t>(1u << opposite(towards));
        }
    }
    // The entrance from the previous level.
    SLevelNotes notes;
    if (levelNumber > 1 && readLevelNotes(levelNumber, notes) && notes.hasStart) {
        const int c = cellAt(cellOf(notes.startX), cellOf(notes.startZ));
        if (c >= 0) p.barred[c] = 1;
    }

    for (size_t i = 0; i < level.objects.size(); ++i) {
        const CObject* o = level.objects[i];
        if (o->stage != levelNumber || o->kind != KIND_FRIDGE) continue;
        const int c = cellAt(cellOf(o->pos[0]), cellOf(o->pos[2]));
        if (c < 0 || static_cast<int>(p.fridges.size()) >= CPushPuzzle::MAX_FRIDGES) continue;
        if (o->satisfied) s.fullFridges |= 1u << p.fridges.size();
        p.addFridge(c, openSide(static_cast<const CDoriZor*>(o)->angle));
    }
    for (const CObject* o : level.objects) {
        if (o->stage != levelNumber || o->kind != KIND_BOX || o->satisfied) continue;
        const int c = cellAt(cellOf(o->pos[0]), cellOf(o->pos[2]));
        if (c >= 0 && p.fridgeAt[c] < 0) s.crates.push_back(c);
    }
    std::sort(s.crates.begin(), s.crates.end());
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

bool readLevelGrid(const CLevel& level, int levelNumber, float playerX, float playerZ, SLevelGrid& grid) {
    CPushPuzzle world;
    SPuzzleState state;
    SLevelGridPlace place;
    if (!buildLevelPuzzle(level, levelNumber, world, state, &place) || state.crates.empty()) return false;
    const int originX = place.originX, originZ = place.originZ;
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
