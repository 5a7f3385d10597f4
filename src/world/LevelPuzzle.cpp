// Reading the world's floor tiles, walls, crates, fridges and doors into a grid puzzle.
#include "LevelPuzzle.h"

#include <algorithm>
#include <cmath>

#include "DeadEnd.h"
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

bool CDeadEndWatch::check(const CLevel& level) {
    std::vector<float> now{static_cast<float>(level.currentLevel)};
    for (const CObject* o : level.objects) {
        if (o->stage != level.currentLevel || (o->kind != KIND_BOX && o->kind != KIND_FRIDGE)) continue;
        // Mid-push the answer stays as it was until the crate has come to rest.
        if (o->kind == KIND_BOX && static_cast<const CDoriZor*>(o)->moving) return deadEnd;
        now.insert(now.end(), {o->pos[0], o->pos[2], o->satisfied ? 1.0f : 0.0f});
    }
    if (now == seen) return deadEnd;
    seen = now;
    CPushPuzzle puzzle;
    SPuzzleState state;
    deadEnd = buildLevelPuzzle(level, level.currentLevel, puzzle, state) && isDeadEnd(puzzle, state);
    return deadEnd;
}
