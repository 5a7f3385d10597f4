// The benchmark's views, worked out from the loaded pack and its level notes.
#include "PackViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Level.h"
#include "LevelPuzzle.h"

namespace {

// The floor of a level's room as its grid sees it (the cells its crates and fridges reach): the number of floor cells and their extent in
// world units (x and z of the lowest and highest corner).
struct RoomFloor {
    int cells = 0;
    float low[2] = {0.0f, 0.0f};
    float high[2] = {0.0f, 0.0f};
};

RoomFloor roomFloor(const CLevel& pack, int level)
{
    RoomFloor floor;
    CLevelGridCache cache;
    SLevelGrid room;
    if (!readLevelGrid(pack, level, 0.0f, 0.0f, room, cache))
        return floor;
    const CPushPuzzle& grid = room.puzzle;
    floor.low[0] = floor.low[1] = 1e9f;
    floor.high[0] = floor.high[1] = -1e9f;
    for (int z = 0; z < grid.height; ++z)
        for (int x = 0; x < grid.width; ++x) {
            if (!grid.floor[grid.cell(x, z)])
                continue;
            ++floor.cells;
            const float wx = static_cast<float>(room.originX + x), wz = static_cast<float>(room.originZ + z);
            floor.low[0] = std::min(floor.low[0], wx), floor.high[0] = std::max(floor.high[0], wx + 1.0f);
            floor.low[1] = std::min(floor.low[1], wz), floor.high[1] = std::max(floor.high[1], wz + 1.0f);
        }
    return floor;
}

}  // namespace

int largestRoom(const CLevel& pack)
{
    int best = 0, bestCells = 0;
    for (int level = 1; level <= pack.levelCount; ++level) {
        const int cells = roomFloor(pack, level).cells;
        if (cells > bestCells)
            best = level, bestCells = cells;
    }
    return best;
}

std::vector<PackView> packViews(const CLevel& pack)
{
    std::vector<PackView> views;
    const float* s = pack.playerStart;
    char name[64];
    for (int level = 1; level <= pack.levelCount; ++level) {
        float view[9];
        pack.levelStartView(level, view);
        std::snprintf(name, sizeof name, "level %02d start", level);
        views.push_back(PackView{name, level, {view[0], view[1], view[2]}, {view[3], view[4], view[5]}, false});
    }

    // The largest room from each corner of its floor, half a unit in, across to the opposite
    // corner: the widest views the pack has.
    const int room = largestRoom(pack);
    const RoomFloor floor = roomFloor(pack, room);
    const float* low = floor.low;
    const float* high = floor.high;
    if (room > 0) {
        const char* corners[4] = {"north-west", "north-east", "south-east", "south-west"};
        const float xs[4] = {low[0] + 0.5f, high[0] - 0.5f, high[0] - 0.5f, low[0] + 0.5f};
        const float zs[4] = {low[1] + 0.5f, low[1] + 0.5f, high[1] - 0.5f, high[1] - 0.5f};
        for (int c = 0; c < 4; ++c) {
            const int across = (c + 2) % 4;
            std::snprintf(name, sizeof name, "level %02d from %s", room, corners[c]);
            views.push_back(PackView{name, room, {xs[c], s[1], zs[c]}, {xs[across], s[4], zs[across]}, false});
        }
    }
    views.push_back(PackView{"bird's-eye, level 01", 1, {s[0], s[1], s[2]}, {s[3], s[4], s[5]}, true});
    return views;
}
