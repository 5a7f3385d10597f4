// Breadth-first over every reachable position, then backwards from the solved ones.
#include "PositionSpace.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Builds the map key from the raw bytes of the fridge field, the player cell and the crate cells
// in their stored order. Two positions share a key only when all three match byte for byte, so the
// same crates listed in another order give a different key.
std::string keyOf(const SPuzzleState& s)
{
    std::string key(reinterpret_cast<const char*>(&s.fullFridges), sizeof s.fullFridges);
    key.append(reinterpret_cast<const char*>(&s.player), sizeof s.player);
    key.append(reinterpret_cast<const char*>(s.crates.data()), s.crates.size() * sizeof(int));
    return key;
}

}  // namespace

// Works in two passes. The first is a breadth-first walk that numbers each new position and
// records, for each position, the positions with a push into it. The second walks those records
// backwards from the solved positions. Without a player it returns at once with nothing counted
// and complete left false.
SPositionSpace explorePositionSpace(const CPushPuzzle& p, size_t maxPositions)
{
    SPositionSpace space;
    if (p.start.player < 0) {
        return space;
    }
    // Scratch flood fill from the player over cells free of crates, walls and fridges; the
    // player stands for the whole area it can walk to, named by its smallest cell.
    const int cells = p.width * p.height;
    std::vector<uint8_t> crateAt(cells, 0);
    // Each flood bumps stamp, so marks from earlier floods go stale without clearing the grid.
    // After a flood, the cells whose mark equals stamp are the area just reached.
    std::vector<uint32_t> mark(cells, 0);
    uint32_t stamp = 0;
    std::vector<int> todo;
    auto flood = [&](const SPuzzleState& s) {
        for (int c : s.crates) {
            crateAt[c] = 1;
        }
        ++stamp;
        // The canonical player cell is the smallest one reached. A player at cell 12 who can walk
        // to 5 and 30 becomes 5, so positions that differ only by where the player stands in one
        // area share a key.
        int smallest = s.player;
        todo.assign(1, s.player);
        mark[s.player] = stamp;
        while (!todo.empty()) {
            const int c = todo.back();
            todo.pop_back();
            smallest = std::min(smallest, c);
            for (int d = 0; d < 4; ++d) {
                const int n = p.neighbour(c, static_cast<Direction>(d));
                if (n >= 0 && mark[n] != stamp && p.floor[n] && p.fridgeAt[n] < 0 && !crateAt[n] &&
                    !p.wallBetween(c, static_cast<Direction>(d))) {
                    mark[n] = stamp;
                    todo.push_back(n);
                }
            }
        }
        for (int c : s.crates) {
            crateAt[c] = 0;
        }
        return smallest;
    };
    auto normalised = [&](SPuzzleState s) {
        s.player = flood(s);
        return s;
    };
    std::vector<SPuzzleState> states{normalised(p.start)};
    std::vector<std::vector<int>> parents(1);   // position -> positions with a push to it
    std::vector<uint8_t> solved;
    std::unordered_map<std::string, int> index{{keyOf(states[0]), 0}};
    std::vector<uint8_t> area;
    for (size_t at = 0; at < states.size(); ++at) {
        // A copy, not a reference, because states.push_back below may reallocate the vector.
        const SPuzzleState s = states[at];
        flood(s);
        // The normalised() calls inside the loop flood again and re-mark cells, so this area is
        // copied out first.
        const uint32_t here = stamp;
        area.assign(cells, 0);
        for (int c = 0; c < cells; ++c) {
            area[c] = mark[c] == here;
        }
        // A position counts as solved once no crate is left in the list and, if the level has an
        // exit, the player can walk to it.
        solved.push_back(s.crates.empty() && (p.exit < 0 || area[p.exit]));
        for (int crate : s.crates) {
            for (int d = 0; d < 4; ++d) {
                const Direction dir = static_cast<Direction>(d);
                const int stand = p.neighbour(crate, opposite(dir));
                // The player must be able to reach the cell behind the crate, with no wall between
                // that cell and the crate.
                if (stand < 0 || !area[stand] || p.wallBetween(stand, dir)) {
                    continue;
                }
                const PushOutcome o = p.pushOutcome(s, crate, dir);
                if (o != PUSH_MOVES && o != PUSH_FILLS_FRIDGE) {
                    continue;
                }
                SPuzzleState next = s;
                p.applyPush(next, crate, dir);
                next = normalised(next);
                // The new index is tentatively states.size(). found.second tells whether the key
                // was new.
                const auto found = index.emplace(keyOf(next), static_cast<int>(states.size()));
                if (found.second) {
                    // At the limit the count so far is returned with complete false and lost left
                    // at 0.
                    if (states.size() >= maxPositions) {
                        space.positions = states.size();
                        return space;
                    }
                    states.push_back(next);
                    parents.emplace_back();
                }
                // The reverse edge is recorded for known positions as well, so a position can be
                // won through any of its pushes.
                parents[found.first->second].push_back(static_cast<int>(at));
            }
        }
    }
    // Winning positions: the solved ones and every position with a push to a winning one.
    std::vector<uint8_t> wins = solved;
    todo.clear();
    for (size_t i = 0; i < wins.size(); ++i) {
        if (wins[i]) {
            todo.push_back(static_cast<int>(i));
        }
    }
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        for (int parent : parents[at]) {
            if (!wins[parent]) {
                wins[parent] = 1;
                todo.push_back(parent);
            }
        }
    }
    space.complete = true;
    space.positions = states.size();
    space.lost = static_cast<size_t>(std::count(wins.begin(), wins.end(), 0));
    return space;
}
