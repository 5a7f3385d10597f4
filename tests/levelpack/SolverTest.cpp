// The solver finds solutions with the fewest pushes, proves what it can prove unsolvable,
// and gives up cleanly past its limits.
#include <gtest/gtest.h>

#include "LevelFixtures.h"
#include "PushSolver.h"

namespace {

struct SSolvable {
    const char* name;
    const char* grid;
    size_t pushes;
};

const SSolvable solvable[] = {
    {"straight in", "#####\n#@$<#\n#####\n", 1},
    {"two pushes", "######\n#@$.<#\n######\n", 2},
    // The fridge opens north: the crate goes east along the top, then turns south into it.
    {"round a turn",
     "#######\n"
     "#.....#\n"
     "#.$...#\n"
     "#@....#\n"
     "#....^#\n"
     "#######\n", 5},
    {"two crates, two fridges",
     "######\n"
     "#@...#\n"
     "#.$$.#\n"
     "#....#\n"
     "#^##^#\n"
     "######\n", 6},
};

TEST(Solver, FindsTheFewestPushesAndASolutionThatReplays)
{
    for (const SSolvable& c : solvable) {
        SCOPED_TRACE(c.name);
        const CPushPuzzle p = puzzleFromGrid(c.grid);
        const SSolveResult r = CPushSolver(p).solve();
        ASSERT_EQ(r.status, SSolveResult::SOLVED) << r.reason;
        EXPECT_EQ(r.pushes.size(), c.pushes);
        EXPECT_TRUE(replays(p, r.moves)) << r.moves;
        size_t pushLetters = 0;
        for (char m : r.moves) {
            pushLetters += isupper(static_cast<unsigned char>(m)) ? 1 : 0;
        }
        EXPECT_EQ(pushLetters, r.pushes.size());
    }
}

struct SUnsolvable {
    const char* name;
    const char* grid;
    const char* reason;   // text the reason must contain
};

const SUnsolvable unsolvable[] = {
    {"more crates than fridges", "######\n#@$$<#\n#....#\n######\n", "2 crates but only 1 fridges"},
    {"crate in a corner", "######\n#$..@#\n#...<#\n######\n", "column 2, row 2 can never be pushed"},
    {"fridge open to a wall", "######\n#@$.>#\n######\n", "can never be pushed"},
    // Each crate alone can reach the east fridge; the fridge below the hall can never be
    // filled (nobody can stand north of the hall), so the second crate has nowhere to go.
    {"second fridge out of reach",
     "#######\n"
     "#@$$.<#\n"
     "###^###\n"
     "#######\n", "no sequence of pushes"},
    {"no player start", "#####\n#.$<#\n#####\n", "no player start"},
    // The only fridge stands in the one passage to the door: once full, it shuts the way out.
    {"fridge bars the way to the door",
     "#######\n"
     "#@$.<.#\n"
     "####.##\n"
     "####D##\n", "leaves the way to the door open"},
};

TEST(Solver, ProvesUnsolvableWithAReason)
{
    for (const SUnsolvable& c : unsolvable) {
        SCOPED_TRACE(c.name);
        const SSolveResult r = CPushSolver(puzzleFromGrid(c.grid)).solve();
        EXPECT_EQ(r.status, SSolveResult::UNSOLVABLE);
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
    }
}

TEST(Solver, GivesUpPastItsPositionLimitWithAClearMessage)
{
    const CPushPuzzle p = puzzleFromGrid(
        "##########\n"
        "#@.......#\n"
        "#.$..$...#\n"
        "#...$..$.#\n"
        "#........#\n"
        "#^^^^....#\n"
        "##########\n");
    SSolveLimits limits;
    limits.maxPositions = 50;
    const SSolveResult r = CPushSolver(p).solve(limits);
    EXPECT_EQ(r.status, SSolveResult::GAVE_UP);
    EXPECT_NE(r.reason.find("gave up"), std::string::npos) << r.reason;
    EXPECT_LE(r.positionsExplored, 50u);
}

TEST(Solver, GivesUpPastItsTimeLimit)
{
    const CPushPuzzle p = puzzleFromGrid(
        "############\n"
        "#@.........#\n"
        "#.$..$..$..#\n"
        "#...$..$...#\n"
        "#..........#\n"
        "#^^^^^.....#\n"
        "############\n");
    SSolveLimits limits;
    limits.maxSeconds = 0.0;
    const SSolveResult r = CPushSolver(p).solve(limits);
    EXPECT_EQ(r.status, SSolveResult::GAVE_UP);
    EXPECT_NE(r.reason.find("seconds"), std::string::npos) << r.reason;
}

}  // namespace
