// How much the crates of a room cost each other, which crates are filler, and the position
// space with its lost positions, on small rooms worked out by hand.
#include <gtest/gtest.h>

#include "CrateInteraction.h"
#include "LevelFixtures.h"
#include "LevelStats.h"
#include "PositionSpace.h"

namespace {

// Two crates in a row between two fridges: each would go straight out of its own end, but
// the player can only get behind one of them after the other has stepped out of the row and
// back (two pushes more than the crates alone).
const char* const ROW_OF_TWO =
    "#########\n"
    "#.......#\n"
    "#>.$$..<#\n"
    "#.......#\n"
    "#@......#\n"
    "#########\n";

// Both crates go down and aside to their own fridges, never near each other.
const char* const APART =
    "######\n"
    "#@...#\n"
    "#.$$.#\n"
    "#....#\n"
    "#^##^#\n"
    "######\n";

// The crate in the middle must go down into its fridge before the west crate can go east:
// both go straight, but only the west one is filler (nobody waits for it).
const char* const BLOCKER =
    "#######\n"
    "#.....#\n"
    "#@$$.<#\n"
    "###.###\n"
    "###^###\n"
    "#######\n";

TEST(Interaction, IsTheShortestSolutionMinusTheBestPairingOfCratesAlone)
{
    struct SCase {
        const char* name;
        const char* grid;
        int pushes, interaction;
    };
    const SCase cases[] = {
        {"a row of two", ROW_OF_TWO, 7, 2},
        {"apart", APART, 6, 0},
        {"a blocker that goes first", BLOCKER, 5, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SLevelStats s = measureLevel(sourceFromGrid(c.grid));
        ASSERT_TRUE(s.solved()) << s.reason;
        EXPECT_EQ(s.pushes, c.pushes);
        EXPECT_EQ(s.interaction, c.interaction);
    }
}

TEST(Interaction, EachCrateAloneKeepsTheOtherFridgesStanding)
{
    // Crate (2,2) to the west fridge: west, then twice south; to the east fridge: twice east,
    // then twice south (lining up from the north). The other crate mirrors it.
    const std::vector<std::vector<int>> alone = pushesAlone(puzzleFromGrid(APART), SSolveLimits());
    EXPECT_EQ(alone, (std::vector<std::vector<int>>{{3, 4}, {4, 3}}));

    // A crate alone in the row may use the other fridge's cell as a wall, never walk through it.
    const std::vector<std::vector<int>> row = pushesAlone(puzzleFromGrid(ROW_OF_TWO), SSolveLimits());
    EXPECT_EQ(row, (std::vector<std::vector<int>>{{2, 4}, {3, 3}}));
}

TEST(Interaction, BestPairingTriesEveryPairing)
{
    EXPECT_EQ(bestPairing({{3, 4}, {4, 3}}), 6);
    EXPECT_EQ(bestPairing({{1, -1}, {-1, 2}}), 3);
    EXPECT_EQ(bestPairing({{-1, 2}, {-1, 5}}), -1) << "both crates can only reach one fridge";
    // Taking the cheapest fridge first for the first crate is not the best pairing.
    EXPECT_EQ(bestPairing({{1, 2, 9}, {1, 9, 9}, {9, 9, 1}}), 4);
    EXPECT_EQ(bestPairing({}), 0);
}

TEST(Interaction, ACrateThatGoesStraightAndUnblocksNobodyIsFiller)
{
    const CPushPuzzle blocker = puzzleFromGrid(BLOCKER);
    const SSolveResult r = CPushSolver(blocker).solve();
    ASSERT_EQ(r.status, SSolveResult::SOLVED);
    // West crate (column 3, row 3) goes straight east after the other is gone: filler. The
    // middle one goes straight down, but the west one cannot pass while it stands there.
    // In the row of two, the crate that goes straight is the one the other has to go round.
    EXPECT_EQ(fillerCrates(blocker, r, SSolveLimits()), std::vector<int>{blocker.cell(2, 2)});
    EXPECT_EQ(measureSolution(sourceFromGrid(BLOCKER), r).fillerCrates, 1);

    for (const char* grid : {ROW_OF_TWO, APART}) {
        const CPushPuzzle p = puzzleFromGrid(grid);
        const SSolveResult solved = CPushSolver(p).solve();
        ASSERT_EQ(solved.status, SSolveResult::SOLVED);
        EXPECT_TRUE(fillerCrates(p, solved, SSolveLimits()).empty()) << grid;
    }
}

TEST(PositionSpace, CountsEveryReachablePositionAndTheLostOnes)
{
    // The crate starts at column 3; pushed east it is one push from the fridge, pushed west
    // it sits in the corner for good; and the stored crate is the fourth position.
    const SPositionSpace corner = explorePositionSpace(puzzleFromGrid("######\n#@$.<#\n#....#\n######\n"), 1000);
    EXPECT_TRUE(corner.complete);
    EXPECT_EQ(corner.positions, 4u);
    EXPECT_EQ(corner.lost, 1u);
    EXPECT_EQ(corner.lostPercent(), 25);

    const SPositionSpace straight = explorePositionSpace(puzzleFromGrid("######\n#@$.<#\n######\n"), 1000);
    EXPECT_EQ(straight.positions, 3u);
    EXPECT_EQ(straight.lost, 0u);

    const SPositionSpace cut = explorePositionSpace(puzzleFromGrid(ROW_OF_TWO), 10);
    EXPECT_FALSE(cut.complete) << "stops at the limit";
    const SLevelStats s = measureLevel(sourceFromGrid(ROW_OF_TWO), [] {
        SSolveLimits small;
        small.maxPositions = 10000;
        return small;
    }());
    EXPECT_GT(s.positionSpace, 0);
}

}  // namespace
