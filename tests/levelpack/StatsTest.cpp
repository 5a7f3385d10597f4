// The measures levelc stats takes from a level's shortest solution, and the pack table.
#include <gtest/gtest.h>

#include "LevelFixtures.h"
#include "LevelStats.h"

namespace {

// Each case is a small room whose shortest solution is known by hand, so every count can be
// checked exactly. In the two-crate room, walkLength is the sum of the five walks, 1 + 2 + 2 + 2 +
// 4 = 11, and the straight push has no walks at all.
TEST(Stats, MeasuresTheShortestSolutionOfSmallKnownRooms)
{
    struct SCase {
        const char* name;
        const char* grid;
        int crates, pushes, walks, walkLength, floorCells, turningCrates;
    };
    const SCase cases[] = {
        // Two pushes straight in, no walking at all.
        {"straight in", "######\n#@$.<#\n######\n", 1, 2, 0, 0, 3, 0},
        // The only way: east once, walk round (2 cells) behind it, then twice south.
        {"one turn", "#######\n#.....#\n#@$...#\n###.###\n###^###\n#######\n", 1, 3, 1, 2, 11, 1},
        // Both crates go down and then aside, or aside and then down (moves eSEneSwsWnwSneeeS):
        // five walks of 1, 2, 2, 2 and 4 cells.
        {"two crates, two turns", "######\n#@...#\n#.$$.#\n#....#\n#^##^#\n######\n", 2, 6, 5, 11, 12, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CLevelSource src = sourceFromGrid(c.grid);
        const SLevelStats s = measureLevel(src);
        ASSERT_TRUE(s.solved()) << s.reason;
        EXPECT_EQ(s.crates, c.crates);
        EXPECT_EQ(s.pushes, c.pushes);
        EXPECT_EQ(s.walks, c.walks);
        EXPECT_EQ(s.walkLength, c.walkLength);
        EXPECT_EQ(s.floorCells, c.floorCells);
        EXPECT_EQ(s.turningCrates, c.turningCrates);
        EXPECT_GT(s.positions, 0u);
        // Difficulty is not pinned per room; it only has to agree with difficultyOf on the
        // measured positions, pushes and turning crates, so a change to that formula moves both
        // sides together.
        EXPECT_EQ(s.difficulty, difficultyOf(s.positions, s.pushes, s.turningCrates));
    }
}

TEST(Stats, DifficultyGrowsWithTheSearchThePlanAndTheTurns)
{
    EXPECT_EQ(difficultyOf(1, 0, 0), 0);
    EXPECT_EQ(difficultyOf(1000, 10, 1), 30 + 5 + 5);
    EXPECT_EQ(difficultyOf(100000, 31, 0), 50 + 16);   // half a push rounds away from zero
    // Beyond the fixed points, only the order is checked: more positions, or more turning crates,
    // must give a higher difficulty.
    EXPECT_LT(difficultyOf(5000, 20, 1), difficultyOf(50000, 20, 1));
    EXPECT_LT(difficultyOf(5000, 20, 1), difficultyOf(5000, 20, 2));
}

TEST(Stats, AnUnsolvableLevelIsReportedInItsRowNotMeasured)
{
    // The crate stands in the room's top left corner. The reason counts columns and rows from 1
    // with the outer wall included, so it is column 2, row 2.
    const SLevelStats s = measureLevel(sourceFromGrid("######\n#$..@#\n#*..<#\n######\n"));
    EXPECT_EQ(s.status, SSolveResult::UNSOLVABLE);
    EXPECT_NE(s.reason.find("column 2, row 2"), std::string::npos) << s.reason;
    // An unsolvable level still gets its row, so the table lists every level. It shows "no
    // solution" in the pushes column and leaves the solution's measures empty.
    EXPECT_EQ(packTableRow(3, s), "| 3 | Test | 1 | no solution | | | 0 | 7 | | | | | |\n");
}

TEST(Stats, ThePackTableReplacesOnlyThePartBetweenItsMarkers)
{
    SLevelStats one;
    one.title = "One";
    one.status = SSolveResult::SOLVED;
    one.crates = 1;
    one.pushes = 2;
    one.positions = 7;
    one.floorCells = 9;
    one.difficulty = 9;
    one.interaction = 2;
    one.positionSpace = 40;
    one.lostPercent = 35;
    // The copy differs only in its title and a positionSpace of -1, which the table shows as "too
    // many" and turns its lost percentage into "?".
    SLevelStats huge = one;
    huge.title = "Huge";
    huge.positionSpace = -1;
    const std::string table = packTable({one, huge});
    // The table is PACK_TABLE_HEAD followed by one row per level, numbered from 1 in the order
    // given.
    EXPECT_EQ(table, std::string(PACK_TABLE_HEAD) + "| 1 | One | 1 | 2 | 0 | 0 | 7 | 9 | 0 | 2 | 40 | 35% | 9 |\n" +
                         "| 2 | Huge | 1 | 2 | 0 | 0 | 7 | 9 | 0 | 2 | too many | ? | 9 |\n");

    const std::string before = "# Guide\n\n" + std::string(PACK_TABLE_BEGIN) + "\n";
    const std::string after = std::string(PACK_TABLE_END) + "\nmore text\n";
    std::string guide = before + "| old | table |\n" + after;
    // Everything up to and including the begin marker's line, and everything from the end marker
    // on, must survive unchanged. packTableIn must then read back exactly the table that was put
    // in.
    ASSERT_TRUE(replacePackTable(guide, table));
    EXPECT_EQ(guide, before + table + after);
    EXPECT_EQ(packTableIn(guide), table);

    std::string noMarkers = "# Guide\n| old | table |\n";
    // Without both markers in order, replacement fails and leaves the text as it was. A reversed
    // pair also yields an empty table when read.
    EXPECT_FALSE(replacePackTable(noMarkers, table));
    EXPECT_EQ(noMarkers, "# Guide\n| old | table |\n");
    std::string reversed = after + before;
    EXPECT_FALSE(replacePackTable(reversed, table));
    EXPECT_EQ(packTableIn(reversed), "");
}

}  // namespace
