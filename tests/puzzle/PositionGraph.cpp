// Breadth-first over every push without any pruning, then solvability backwards from the
// solved positions.
#include "PositionGraph.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The player's area stands for the player: its smallest cell.
int areaOf(const CPushPuzzle& p, const SPuzzleState& s) {
    // The first marked cell is the lowest index the player can reach. Two states that differ only
    // in where the player stands inside one area therefore give the same key and merge into one
    // position. If no cell is marked, the player's own cell is used.
    const std::vector<uint8_t> seen = p.reach(s);
    for (size_t c = 0; c < seen.size(); ++c)
        if (seen[c]) return static_cast<int>(c);
    return s.player;
}

}  // namespace

CPositionGraph::CPositionGraph(const CPushPuzzle& p, size_t maxPositions) {
    // The key is the crate cells, the mask of full fridges and the player's area.
    std::map<std::pair<std::vector<int>, std::pair<uint32_t, int>>, int> index;
    auto keyOf = [&](const SPuzzleState& s) { return std::make_pair(s.crates, std::make_pair(s.fullFridges, areaOf(p, s))); };
    positions.push_back({p.start, {}, false});
    index[keyOf(p.start)] = 0;
    complete = true;
    // The loop goes by index because positions grows while it runs. The state is copied (next
    // line) because push_back may reallocate and leave a reference dangling.
    for (size_t at = 0; at < positions.size(); ++at) {
        const SPuzzleState s = positions[at].state;
        const std::vector<uint8_t> reach = p.reach(s);
        for (int crate : s.crates) {
            for (int d = 0; d < 4; ++d) {
                const Direction dir = static_cast<Direction>(d);
                const int stand = p.neighbour(crate, opposite(dir));
                // A push needs a cell behind the crate that is on the board and reachable, with no
                // wall between it and the crate.
                if (stand < 0 || !reach[stand] || p.wallBetween(stand, dir)) continue;
                const PushOutcome o = p.pushOutcome(s, crate, dir);
                // Every other push outcome is skipped, and it adds no edge.
                if (o != PUSH_MOVES && o != PUSH_FILLS_FRIDGE) continue;
                SPuzzleState n = s;
                p.applyPush(n, crate, dir);
                const auto key = keyOf(n);
                auto found = index.find(key);
                if (found == index.end()) {
                    // At the cap, a new position is dropped along with the edge to it, and
                    // complete turns false. Edges to positions already known are still added.
                    if (positions.size() >= maxPositions) {
                        complete = false;
                        continue;
                    }
                    found = index.emplace(key, static_cast<int>(positions.size())).first;
                    positions.push_back({n, {}, false});
                }
                positions[at].next.push_back(found->second);
            }
        }
    }
    // Solved: no loose crate, and the door still in reach.
    std::vector<std::vector<int>> previous(positions.size());
    std::vector<int> todo;
    for (size_t i = 0; i < positions.size(); ++i) {
        for (int n : positions[i].next) previous[n].push_back(static_cast<int>(i));
        const SPuzzleState& s = positions[i].state;
        // With no door (exit < 0), any position without crates counts as solved.
        if (s.crates.empty() && (p.exit < 0 || p.reach(s)[p.exit])) {
            positions[i].solvable = true;
            todo.push_back(static_cast<int>(i));
        }
    }
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        for (int before : previous[i]) {
            if (!positions[before].solvable) {
                positions[before].solvable = true;
                todo.push_back(before);
            }
        }
    }
}

size_t CPositionGraph::lostCount() const {
    // This counts the positions that can no longer reach a solved one.
    return static_cast<size_t>(std::count_if(positions.begin(), positions.end(), [](const SPosition& x) { return !x.solvable; }));
}
