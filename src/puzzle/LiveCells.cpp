// Backward flood from the fridges' mouths: a crate on y is live when a push from z over y
// lands it on a live cell.
#include "LiveCells.h"

std::vector<uint8_t> pushStandCells(const CPushPuzzle& p, const SPuzzleState& s)
{
    std::vector<uint8_t> stand(p.floor.size(), 0);
    for (size_t i = 0; i < stand.size(); ++i) {
        // A cell starts as a stand cell when it is floor without a fridge.
        stand[i] = p.floor[i] && p.fridgeAt[i] < 0;
    }
    // When the player is unknown (-1) or out of range, no doorway is excluded.
    if (s.player < 0 || s.player >= static_cast<int>(stand.size())) {
        return stand;
    }
    for (int c = 0; c < static_cast<int>(stand.size()); ++c) {
        // Only barred cells, that is entry and door cells, can be removed.
        if (!p.barred[c]) {
            continue;
        }
        int ways = 0;
        int mouth = -1;
        for (int d = 0; d < 4; ++d) {
            const int n = p.neighbour(c, static_cast<Direction>(d));
            // Counts floor neighbours with no wall between. mouth ends up as the last one found,
            // which is the only one when ways is 1.
            if (n >= 0 && p.floor[n] && !p.wallBetween(c, static_cast<Direction>(d))) {
                ++ways;
                mouth = n;
            }
        }
        // Example: a door whose only floor neighbour lies to its north stops being a stand cell.
        // It stays one only while the player stands in it and a crate is already in that north
        // cell.
        if (ways == 1 && !(c == s.player && p.hasCrate(s, mouth))) {
            stand[c] = 0;
        }
    }
    return stand;
}

std::vector<uint8_t> liveCellsToward(const CPushPuzzle& p, const std::vector<uint8_t>& stand,
                                     const std::vector<int>& fridgeIndices)
{
    std::vector<uint8_t> live(p.floor.size(), 0);
    // Crates may not rest on barred or fridge cells. Where the player may stand comes only from
    // the caller's stand vector.
    auto crateCell = [&](int c) { return c >= 0 && p.floor[c] && !p.barred[c] && p.fridgeAt[c] < 0; };
    auto standCell = [&](int c) { return c >= 0 && stand[c]; };
    std::vector<int> todo;
    for (int f : fridgeIndices) {
        const SFridge& fridge = p.fridges[f];
        // front is the cell outside the open side, and behind is one cell further out. A crate on
        // front pushed towards opposite(open) enters the fridge.
        const int front = p.neighbour(fridge.cell, fridge.open);
        const int behind = p.neighbour(front, fridge.open);
        if (crateCell(front) && !p.wallBetween(front, opposite(fridge.open)) && standCell(behind) &&
            !p.wallBetween(behind, opposite(fridge.open)) && !live[front]) {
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
            const int y = p.neighbour(x, back);
            const int z = p.neighbour(y, back);
            if (crateCell(y) && !live[y] && !p.wallBetween(y, static_cast<Direction>(d)) && standCell(z) &&
                !p.wallBetween(z, static_cast<Direction>(d))) {
                live[y] = 1;
                todo.push_back(y);
            }
        }
    }
    return live;
}
