// The hint: from positions of pack levels, walking its path and making its push, again and
// again, solves the level in exactly the fewest pushes; a lost position says so.
#include <gtest/gtest.h>

#include <string>

#include "Diagnostics.h"
#include "LevelSource.h"
#include "PositionGraph.h"
#include "PushHint.h"
#include "SolverWorker.h"

namespace {

CPushPuzzle packLevel(const std::string& file) {
    CLevelSource src;
    CDiagnostics diag;
    EXPECT_TRUE(src.load(std::string(COLDCRATES_SOURCE_DIR) + "/content/levels/" + file, diag)) << file;
    return CPushPuzzle::fromSource(src);
}

// Follows hints from s until the level is solved; returns the pushes made, or -1 when a
// hint is missing or its walk or push does not hold.
int followHints(const CPushPuzzle& p, SPuzzleState s) {
    for (int pushes = 0; pushes < 1000; ++pushes) {
        const SPushHint hint = nextPushHint(p, s);
        if (hint.status == SPushHint::HINT_SOLVED) return pushes;
        if (hint.status != SPushHint::HINT_PUSH) return -1;
        int at = s.player;
        for (int cell : hint.path) {
            bool nextTo = false;
            for (int d = 0; d < 4; ++d)
                nextTo |= p.neighbour(at, static_cast<Direction>(d)) == cell && !p.wallBetween(at, static_cast<Direction>(d));
            if (!nextTo || !p.walkable(s, cell)) return -1;
            at = cell;
        }
        if (at != hint.standCell || p.neighbour(hint.standCell, hint.dir) != hint.crateCell) return -1;
        const PushOutcome o = p.pushOutcome(s, hint.crateCell, hint.dir);
        if (o != PUSH_MOVES && o != PUSH_FILLS_FRIDGE) return -1;
        p.applyPush(s, hint.crateCell, hint.dir);
    }
    return -1;
}

TEST(Hint, FollowedFromPositionsOfPackLevelsItSolvesInTheFewestPushes) {
    for (const char* file : {"08-two-cold-ones.lvl", "14-split-up.lvl", "19-crowded-counter.lvl"}) {
        SCOPED_TRACE(file);
        const CPushPuzzle p = packLevel(file);
        const CPositionGraph graph(p, 100000);
        ASSERT_TRUE(graph.complete);
        const CPushSolver solver(p);
        int tried = 0;
        for (size_t i = 0; i < graph.positions.size(); i += 23) {
            const CPositionGraph::SPosition& at = graph.positions[i];
            if (!at.solvable) continue;
            const SSolveResult shortest = solver.solveFrom(at.state);
            ASSERT_EQ(shortest.status, SSolveResult::SOLVED);
            EXPECT_EQ(followHints(p, at.state), static_cast<int>(shortest.pushes.size())) << "position " << i;
            ++tried;
        }
        EXPECT_GE(tried, 5);
    }
}

TEST(Hint, FromTheStartOfALevelItNamesThePushAndTheWalk) {
    const CPushPuzzle p = packLevel("08-two-cold-ones.lvl");
    const SPushHint hint = nextPushHint(p, p.start);
    ASSERT_EQ(hint.status, SPushHint::HINT_PUSH);
    EXPECT_EQ(hint.pushesLeft, static_cast<int>(CPushSolver(p).solve().pushes.size()));
    EXPECT_EQ(p.neighbour(hint.standCell, hint.dir), hint.crateCell);
    ASSERT_FALSE(hint.path.empty());
    EXPECT_EQ(hint.path.back(), hint.standCell);
    EXPECT_EQ(hint.walk.size(), hint.path.size());
    EXPECT_EQ(followHints(p, p.start), hint.pushesLeft);
}

TEST(Hint, ALostPositionSaysSo) {
    CLevelSource src;
    CDiagnostics diag;
    ASSERT_TRUE(src.parse("title: T\nmap:\n######\n#$...#\n#..@.#\n#...^#\n######\n", "t.lvl", diag));
    const CPushPuzzle p = CPushPuzzle::fromSource(src);
    EXPECT_EQ(nextPushHint(p, p.start).status, SPushHint::HINT_DEAD);
    SPuzzleState done = p.start;
    done.crates.clear();
    done.fullFridges = 1;
    EXPECT_EQ(nextPushHint(p, done).status, SPushHint::HINT_SOLVED);
}

// The worker answers only for the newest position: an older search is cancelled and its
// answer never given, even when it would have finished.
TEST(SolverWorker, OnlyTheNewestPositionGetsAnAnswer) {
    const CPushPuzzle p = packLevel("19-crowded-counter.lvl");
    CSolverWorker worker;
    const uint64_t first = worker.start(p, p.start, SSolveLimits());
    SPuzzleState later = p.start;
    const SPushHint step = nextPushHint(p, later);
    p.applyPush(later, step.crateCell, step.dir);
    const uint64_t second = worker.start(p, later, SSolveLimits());
    SSolveResult answer;
    ASSERT_TRUE(worker.waitFor(second, 60, answer));
    EXPECT_EQ(answer.status, SSolveResult::SOLVED);
    EXPECT_EQ(answer.pushes.size() + 1, CPushSolver(p).solve().pushes.size());
    EXPECT_FALSE(worker.answer(first, answer));
    worker.cancel();
    EXPECT_FALSE(worker.answer(second, answer)) << "a cancelled position has no answer any more";
}

}  // namespace
