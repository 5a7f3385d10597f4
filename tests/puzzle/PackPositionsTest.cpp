// Every position of small pack levels, against the truth worked out from the whole graph of
// positions: the quick rules never call a solvable position lost, the search settles every
// position exactly, and the fewest pushes it finds are the true distance to a solution.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DeadEnd.h"
#include "Diagnostics.h"
#include "LevelSource.h"
#include "PositionGraph.h"
#include "PushSolver.h"

namespace {

// A level that fails to load is recorded as a non-fatal failure naming the file.
CPushPuzzle packLevel(const std::string& file) {
    CLevelSource src;
    CDiagnostics diag;
    EXPECT_TRUE(src.load(std::string(COLDCRATES_SOURCE_DIR) + "/content/levels/" + file, diag)) << file;
    return CPushPuzzle::fromSource(src);
}

// Pushes from each position to the nearest solved one; -1 where there is none.
std::vector<int> distancesToSolved(const CPositionGraph& graph) {
    // This is a breadth-first search run backwards over reversed edges, starting from every solved
    // position. A position gets a distance only the first time a layer reaches it, so dist is the
    // fewest pushes. For example, with A→B→S and S solved, S gets 0, B gets 1 and A gets 2.
    // Positions with no path to S keep -1.
    std::vector<int> dist(graph.positions.size(), -1);
    std::vector<std::vector<int>> previous(graph.positions.size());
    std::vector<int> layer;
    for (size_t i = 0; i < graph.positions.size(); ++i) {
        for (int n : graph.positions[i].next) previous[n].push_back(static_cast<int>(i));
        // PositionGraph calls a position with no crates solved only when the door is still in
        // reach. Requiring solvable here keeps out crate-less positions where the door is cut off.
        if (graph.positions[i].solvable && graph.positions[i].state.crates.empty()) {
            dist[i] = 0;
            layer.push_back(static_cast<int>(i));
        }
    }
    for (int d = 1; !layer.empty(); ++d) {
        std::vector<int> nextLayer;
        for (int i : layer)
            for (int before : previous[i])
                if (dist[before] < 0) dist[before] = d, nextLayer.push_back(before);
        layer.swap(nextLayer);
    }
    return dist;
}

class PackPositions : public ::testing::TestWithParam<const char*> {};

TEST_P(PackPositions, RulesNeverCallASolvablePositionLostAndTheSearchSettlesEveryOne) {
    const CPushPuzzle p = packLevel(GetParam());
    const CPositionGraph graph(p, 200000);
    // On an incomplete graph, solvability and distances would be judged on a partial set of
    // positions, so the test stops.
    ASSERT_TRUE(graph.complete);
    const std::vector<int> dist = distancesToSolved(graph);
    const CPushSolver solver(p);
    size_t lost = 0, caughtByRules = 0, caughtBySearch = 0;
    for (size_t i = 0; i < graph.positions.size(); ++i) {
        const CPositionGraph::SPosition& at = graph.positions[i];
        const bool rules = isDeadEnd(p, at.state);
        const SSolveResult search = solver.solveFrom(at.state);
        if (at.solvable) {
            EXPECT_FALSE(rules) << "position " << i << " is solvable in " << dist[i] << " pushes";
            ASSERT_EQ(search.status, SSolveResult::SOLVED) << search.reason;
            // A solvable position is always reached by this backward search, because solvable
            // itself was spread backwards from the same solved set. So dist[i] is at least 0 here.
            EXPECT_EQ(static_cast<int>(search.pushes.size()), dist[i]) << "position " << i;
        } else {
            ++lost;
            caughtByRules += rules ? 1 : 0;
            EXPECT_EQ(search.status, SSolveResult::UNSOLVABLE) << "position " << i;
            caughtBySearch += search.status == SSolveResult::UNSOLVABLE ? 1 : 0;
        }
    }
    // The percentage guards against a level with no lost positions by reporting 100%.
    std::printf("%s: %zu positions, %zu lost; the quick rules catch %zu (%.1f%%), the search %zu\n", GetParam(),
                graph.positions.size(), lost, caughtByRules, lost ? 100.0 * caughtByRules / lost : 100.0,
                caughtBySearch);
}

INSTANTIATE_TEST_SUITE_P(SmallLevels, PackPositions,
                         ::testing::Values("02-round-the-side.lvl", "03-the-detour.lvl", "06-narrow-hall.lvl",
                                           "08-two-cold-ones.lvl", "09-side-by-side.lvl", "18-the-queue.lvl",
                                           "19-crowded-counter.lvl"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The test name takes the file's first two characters, e.g.
                             // "08-two-cold-ones.lvl" becomes "level08".
                             std::string n = std::string("level") + std::string(info.param).substr(0, 2);
                             return n;
                         });

}  // namespace
