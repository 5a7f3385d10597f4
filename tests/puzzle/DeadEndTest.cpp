// The dead-end rule on small grids: a crate in a corner, along a wall without a fridge that
// takes it, frozen against another crate, or in a doorway can never be stored; a crate that
// only looks stuck, or one beside a fridge on its wall, can.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "DeadEnd.h"
#include "Diagnostics.h"
#include "LevelSource.h"
#include "PushPuzzle.h"

namespace {

CPushPuzzle puzzleOf(const std::string& grid) {
    CLevelSource src;
    CDiagnostics diag;
    const bool ok = src.parse("title: Test\nmap:\n" + grid, "grid.lvl", diag);
    std::ostringstream messages;
    diag.print(messages);
    EXPECT_TRUE(ok) << messages.str();
    return CPushPuzzle::fromSource(src);
}

struct SDeadEndCase {
    const char* name;
    const char* grid;
    bool dead;
};

// '$' crates, '^' '>' 'v' '<' fridges open to the arrow's side, '@' the player.
const SDeadEndCase deadEndCases[] = {
    {"crate in a corner", "######\n#$...#\n#..@.#\n#...^#\n######\n", true},
    {"crate along a wall without a fridge on it", "######\n#..$.#\n#.@..#\n#...^#\n######\n", true},
    {"crate along a wall with a fridge open to the run", "######\n#.$.<#\n#.@..#\n#....#\n######\n", false},
    {"crate along a wall with a fridge that faces away", "######\n#.$.>#\n#.@..#\n#....#\n######\n", true},
    {"two crates frozen side by side against a wall", "#######\n#.$$..#\n#..@..#\n#...^^#\n#######\n", true},
    {"four crates frozen in a square", "########\n#......#\n#.$$...#\n#.$$.@.#\n#......#\n#.^^^^.#\n########\n", true},
    {"crate free in the middle", "######\n#....#\n#.$@.#\n#...^#\n######\n", false},
    {"crate beside a crate that can still move", "#######\n#.....#\n#.$$@.#\n#.....#\n#..^^.#\n#######\n", false},
    {"crate between two walls in a passage that leads into a fridge", "#####\n##v##\n##$##\n##.##\n##@##\n#####\n", false},
    {"more crates than empty fridges", "######\n#....#\n#$$@.#\n#...^#\n######\n", true},
};

class DeadEnd : public ::testing::TestWithParam<SDeadEndCase> {};

TEST_P(DeadEnd, TellsWhetherTheLevelCanStillBeSolved) {
    const SDeadEndCase& c = GetParam();
    const CPushPuzzle p = puzzleOf(c.grid);
    EXPECT_EQ(isDeadEnd(p, p.start), c.dead) << c.grid;
}

INSTANTIATE_TEST_SUITE_P(Grids, DeadEnd, ::testing::ValuesIn(deadEndCases),
                         [](const ::testing::TestParamInfo<SDeadEndCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A crate pushed into the doorway (or the entrance) can never come out to a fridge.
TEST(DeadEndPlaces, ACrateInADoorwayOrTheEntranceIsLost) {
    const CPushPuzzle p = puzzleOf("###E###\n#.....#\n#..$..#\n#.@...#\n#...^.#\n###D###\n");
    ASSERT_FALSE(isDeadEnd(p, p.start)) << "the crate in the room can still be stored";
    for (int doorway : {p.cell(3, 5), p.cell(3, 0)}) {
        SPuzzleState s = p.start;
        s.crates = {doorway};
        EXPECT_TRUE(isDeadEnd(p, s)) << p.describe(doorway);
    }
}

// A full fridge takes no second crate: a crate that only that fridge could take is lost.
TEST(DeadEndPlaces, AFullFridgeNoLongerCounts) {
    const CPushPuzzle p = puzzleOf("#######\n#.$..<#\n#..@..#\n#.....#\n#^....#\n#######\n");
    SPuzzleState s = p.start;
    ASSERT_FALSE(isDeadEnd(p, s));
    s.fullFridges = 1u << p.fridgeAt[p.cell(5, 1)];
    EXPECT_EQ(lostCrates(p, s), std::vector<int>{p.cell(2, 1)});
}

}  // namespace
