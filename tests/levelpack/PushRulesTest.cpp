// The solver's push rules must be the game's: one cell per push, walls and crates block,
// a fridge takes one crate through its open side only and is full afterwards.
#include <gtest/gtest.h>

#include "LevelFixtures.h"
#include "PushPuzzle.h"

namespace {

struct SPushCase {
    const char* name;
    const char* grid;        // the crate to push is the one at 'crateCol', 'crateRow'
    int crateCol;
    int crateRow;
    Direction dir;
    PushOutcome expected;
};

const SPushCase pushCases[] = {
    {"onto free floor", "#####\n#$..#\n#####\n", 1, 1, DIR_EAST, PUSH_MOVES},
    {"against a wall", "#####\n#..$#\n#####\n", 3, 1, DIR_EAST, PUSH_WALL},
    {"against another crate", "#####\n#$$.#\n#####\n", 1, 1, DIR_EAST, PUSH_CRATE},
    {"into a fridge through its open side", "#####\n#$<.#\n#####\n", 1, 1, DIR_EAST, PUSH_FILLS_FRIDGE},
    {"into a fridge from its back", "#####\n#$>.#\n#####\n", 1, 1, DIR_EAST, PUSH_FRIDGE_SIDE},
    {"into a fridge from its side", "#####\n#$v.#\n#...#\n#####\n", 1, 1, DIR_EAST, PUSH_FRIDGE_SIDE},
    {"north into a fridge open south", "###\n#v#\n#$#\n#.#\n###\n", 1, 2, DIR_NORTH, PUSH_FILLS_FRIDGE},
    {"south into a fridge open north", "###\n#.#\n#$#\n#^#\n###\n", 1, 2, DIR_SOUTH, PUSH_FILLS_FRIDGE},
    {"west into a fridge open east", "#####\n#>$.#\n#####\n", 2, 1, DIR_WEST, PUSH_FILLS_FRIDGE},
    {"into the door nook", "#####\n#.$.#\n##D##\n", 2, 1, DIR_SOUTH, PUSH_BARRED},
    {"into the entrance", "##E##\n#.$.#\n#####\n", 2, 1, DIR_NORTH, PUSH_BARRED},
};

class PushRules : public ::testing::TestWithParam<SPushCase> {};

TEST_P(PushRules, OutcomeOfOnePush)
{
    const SPushCase& c = GetParam();
    const CPushPuzzle p = puzzleFromGrid(c.grid);
    EXPECT_EQ(pushOutcomeName(p.pushOutcome(p.start, p.cell(c.crateCol, c.crateRow), c.dir)),
              std::string(pushOutcomeName(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Table, PushRules, ::testing::ValuesIn(pushCases),
                         [](const ::testing::TestParamInfo<SPushCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return n;
                         });

TEST(PushRulesState, AFilledFridgeTakesNoSecondCrateAndItsCrateLeavesTheBoard)
{
    const CPushPuzzle p = puzzleFromGrid("######\n#$$<.#\n######\n");
    SPuzzleState s = p.start;
    const int second = p.cell(2, 1);
    ASSERT_EQ(p.pushOutcome(s, second, DIR_EAST), PUSH_FILLS_FRIDGE);
    p.applyPush(s, second, DIR_EAST);
    EXPECT_EQ(s.crates, std::vector<int>{p.cell(1, 1)});
    EXPECT_EQ(s.fullFridges, 1u);
    EXPECT_EQ(s.player, second);

    // The first crate moves up to the full fridge, and no further.
    p.applyPush(s, p.cell(1, 1), DIR_EAST);
    EXPECT_EQ(p.pushOutcome(s, p.cell(2, 1), DIR_EAST), PUSH_FRIDGE_FULL);
}

TEST(PushRulesState, ThePlayerWalksRoundCratesAndNeverThroughFridgesOrWalls)
{
    // The only way from the start to the cell behind the crate leads round the wall.
    const CPushPuzzle open = puzzleFromGrid("#######\n#@$...#\n#.###.#\n#.....#\n#######\n");
    std::string path;
    ASSERT_TRUE(open.walkPath(open.start, open.cell(3, 1), path));
    EXPECT_EQ(path, "sseeeennww");
    // A fridge on that way closes it.
    const CPushPuzzle closed = puzzleFromGrid("#######\n#@$...#\n#.###.#\n#..^..#\n#######\n");
    EXPECT_FALSE(closed.walkPath(closed.start, closed.cell(3, 1), path)) << "a fridge is no floor to walk on";
}

TEST(PushRulesState, LiveCellsExcludeCornersAndCellsBesideAWrongSide)
{
    //  #######
    //  #.....#
    //  #.....#
    //  #..^..#    fridge open north: filled from the cell above, pushed from two above
    //  #######
    const CPushPuzzle p = puzzleFromGrid("#######\n#.....#\n#.....#\n#..^..#\n#######\n");
    const std::vector<uint8_t> live = p.liveCells();
    EXPECT_TRUE(live[p.cell(3, 2)]) << "the cell in front of the open side";
    EXPECT_TRUE(live[p.cell(2, 2)]) << "can be pushed east to the front cell";
    EXPECT_FALSE(live[p.cell(1, 2)]) << "against the west wall: never pushed east";
    EXPECT_FALSE(live[p.cell(1, 1)]) << "a corner";
    EXPECT_FALSE(live[p.cell(3, 1)]) << "against the north wall: never pushed south with the player above it";
    EXPECT_FALSE(live[p.cell(2, 3)]) << "along the south wall, which the fridge's open side does not face";
}

}  // namespace
