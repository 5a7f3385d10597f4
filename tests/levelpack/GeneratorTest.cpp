// levelc generate: rooms from a fixed seed that check, are solvable with the asked crate
// count, and turn every crate on the way.
#include <gtest/gtest.h>

#include "LevelChecker.h"
#include "LevelGenerator.h"
#include "PushPuzzle.h"

namespace {

SGenerateOptions smallRooms(uint32_t seed)
{
    SGenerateOptions o;
    o.width = 8;
    o.height = 8;
    o.crates = 2;
    o.seed = seed;
    o.tries = 40;
    o.keep = 3;
    o.limits.maxPositions = 50000;
    return o;
}

TEST(Generator, AFixedSeedGivesCheckedSolvableRoomsWithTheAskedCrates)
{
    const std::vector<SCandidate> found = CLevelGenerator(smallRooms(5)).generate();
    ASSERT_FALSE(found.empty());
    EXPECT_LE(found.size(), 3u);
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE("candidate " + std::to_string(i + 1));
        const SCandidate& c = found[i];
        ASSERT_EQ(c.source.height(), 8);
        ASSERT_EQ(c.source.width(), 8);
        // The text an author gets reads back into the same room, which checks as a level
        // between two others.
        CLevelSource again;
        CDiagnostics diag;
        ASSERT_TRUE(again.parse(CLevelGenerator::levelText(c.source), "candidate.lvl", diag));
        EXPECT_EQ(again.rows, c.source.rows);
        CLevelChecker::checkSource(again, {false, false}, diag);
        std::ostringstream all;
        diag.print(all);
        EXPECT_FALSE(diag.hasErrors()) << all.str();

        const CPushPuzzle puzzle = CPushPuzzle::fromSource(again);
        EXPECT_EQ(puzzle.start.crates.size(), 2u);
        const SSolveResult r = CPushSolver(puzzle).solve();
        ASSERT_EQ(r.status, SSolveResult::SOLVED) << r.reason;
        EXPECT_EQ(static_cast<int>(r.pushes.size()), c.stats.pushes);
        EXPECT_EQ(c.stats.turningCrates, 2) << "a crate that only goes straight in is refused";
        EXPECT_GT(c.stats.positionSpace, 0);
        if (i > 0) {
            EXPECT_LE(CLevelGenerator::climbScore(c.stats), CLevelGenerator::climbScore(found[i - 1].stats))
                << "best first";
        }
    }
}

TEST(Generator, TheSameSeedGivesTheSameRoomsAndAnotherSeedOthers)
{
    const std::vector<SCandidate> a = CLevelGenerator(smallRooms(11)).generate();
    const std::vector<SCandidate> b = CLevelGenerator(smallRooms(11)).generate();
    const std::vector<SCandidate> c = CLevelGenerator(smallRooms(12)).generate();
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].source.rows, b[i].source.rows);
    }
    ASSERT_FALSE(c.empty());
    EXPECT_NE(a[0].source.rows, c[0].source.rows);
}

// Reworking a level: the climb starts from its room, keeps its size, and proposes only rooms
// in which every crate turns, even when the start has a crate that goes straight in.
TEST(Generator, ClimbsFromAGivenRoomToRoomsWhereEveryCrateTurns)
{
    SGenerateOptions o = smallRooms(3);
    o.start = {
        "###E####",
        "#......#",
        "#.$..$.#",
        "#......#",
        "#..<...#",
        "#....^.#",
        "#......#",
        "####D###",
    };
    o.tries = 150;
    const std::vector<SCandidate> found = CLevelGenerator(o).generate();
    ASSERT_FALSE(found.empty());
    for (const SCandidate& c : found) {
        EXPECT_EQ(c.source.rows.size(), o.start.size());
        EXPECT_EQ(c.source.rows[0], o.start[0]) << "the entrance wall stays";
        EXPECT_EQ(c.stats.turningCrates, c.stats.crates);
    }
}

}  // namespace
