// Small rooms with live and lost positions of every kind, each checked against the search:
// the search settles every one exactly, the quick rules prove the kinds they are built for
// and never call a live position lost.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "DeadEnd.h"
#include "Diagnostics.h"
#include "LevelSource.h"
#include "PushSolver.h"

namespace {

CPushPuzzle roomOf(const std::string& grid) {
    CLevelSource src;
    CDiagnostics diag;
    const bool ok = src.parse("title: Test\nmap:\n" + grid, "room.lvl", diag);
    std::ostringstream messages;
    diag.print(messages);
    EXPECT_TRUE(ok) << messages.str();
    return CPushPuzzle::fromSource(src);
}

struct SPositionCase {
    const char* name;
    const char* grid;   // '@' the player, or on 'E' when there is no '@'
    bool lost;
    bool rulesProve;    // the quick rules already prove it lost
};

const SPositionCase positionCases[] = {
    // One crate in a passage: the player on the fridge's side can never get behind it.
    {"lone crate the player can never get behind", "########\n#>.@$..#\n########\n", true, true},
    {"lone crate with the player behind it", "########\n#>.$@..#\n########\n", false, false},
    // Against the north wall both crates can only slide along it to the one fridge there.
    {"two crates that can only use the same fridge",
     "########\n#>.$.$.#\n#......#\n#..@...#\n#....^.#\n########\n", true, true},
    {"two crates with a fridge each",
     "########\n#>.$...#\n#......#\n#..@$..#\n#....^.#\n########\n", false, false},
    {"two crates side by side in a passage", "#########\n#>..$$@<#\n#########\n", true, true},
    // From a position of the pack's "Narrow Hall": each crate needs the other out of its way
    // first; only the search sees it.
    {"crates that block each other's ways",
     "####E####\n#.......#\n#.##.##.#\n#..@$$..#\n#.##.##.#\n#^.....^#\n#.......#\n#####D###\n", true, false},
    {"the same hall, one crate further on",
     "####E####\n#.......#\n#.##.##.#\n#.@$..$.#\n#.##.##.#\n#^.....^#\n#.......#\n#####D###\n", false, false},
    // Door and entrance cells never take a crate and cannot be stood in behind one: for a
    // crate along their wall they are wall.
    {"crate along the entrance's wall, away from it",
     "###E####\n#....$.#\n#......#\n#.@....#\n#.....<#\n#......#\n####D###\n", true, true},
    {"crate on the last cell before the door",
     "#####E#\n#>....#\n###...#\n#.@...#\n#...$.#\n####D##\n", true, true},
    {"crate just inside the entrance, stored along its wall", "###E####\n#..$..<#\n#......#\n#.@....#\n########\n",
     false, false},
    // The player still stands in the entrance: one push takes the crate off the wall.
    {"crate in the entrance's mouth, the player in the entrance",
     "###E####\n#..$...#\n#.....<#\n#......#\n########\n", false, false},
    {"crate in a corner", "######\n#$...#\n#..@.#\n#...^#\n######\n", true, true},
    {"crate along a wall with a fridge open to the run", "######\n#.$.<#\n#.@..#\n#....#\n######\n", false, false},
};

class Positions : public ::testing::TestWithParam<SPositionCase> {};

TEST_P(Positions, TheSearchSettlesItAndTheRulesNeverOverclaim) {
    const SPositionCase& c = GetParam();
    const CPushPuzzle p = roomOf(c.grid);
    const SSolveResult search = CPushSolver(p).solveFrom(p.start);
    EXPECT_EQ(search.status, c.lost ? SSolveResult::UNSOLVABLE : SSolveResult::SOLVED) << search.reason;
    EXPECT_EQ(isDeadEnd(p, p.start), c.rulesProve) << c.grid;
}

INSTANTIATE_TEST_SUITE_P(Rooms, Positions, ::testing::ValuesIn(positionCases),
                         [](const ::testing::TestParamInfo<SPositionCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The same crate in front of the entrance is lost once the player has left the doorway.
TEST(PositionsAtTheEntrance, TheMouthIsLostOnceThePlayerIsInTheRoom) {
    const CPushPuzzle p = roomOf("###E####\n#..$...#\n#.....<#\n#......#\n########\n");
    SPuzzleState inRoom = p.start;
    inRoom.player = p.cell(1, 3);
    EXPECT_EQ(CPushSolver(p).solveFrom(inRoom).status, SSolveResult::UNSOLVABLE);
    EXPECT_TRUE(isDeadEnd(p, inRoom));
}

}  // namespace
