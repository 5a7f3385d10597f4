// The level list's best of a level: fewest pushes first, then the moves of that solve, then
// the time; a best from before moves were counted shows its pushes and time alone.
#include <gtest/gtest.h>

#include "LevelSelectScreen.h"

namespace {

TEST(LevelListBest, ShowsPushesThenMovesThenTime) {
    struct Case {
        int pushes, seconds, steps;
        const char* shown;
    } cases[] = {
        {-1, -1, -1, "not solved yet"},
        {3, 65, 41, "3 pushes 41 moves 1:05"},
        {12, 725, 140, "12 pushes 140 moves 12:05"},
        {0, 9, 0, "0 pushes 0 moves 0:09"},
        {5, 30, -1, "5 pushes  0:30"},
    };
    for (const Case& c : cases) {
        CLevelSelectScreen::SRow row{1, "Warm Up", c.pushes, c.seconds, c.steps};
        EXPECT_EQ(CLevelSelectScreen::bestText(row), c.shown);
    }
}

// A best made with hints says so after the counts.
TEST(LevelListBest, ABestMadeWithHintsIsMarked) {
    CLevelSelectScreen::SRow row{2, "Round the Side", 3, 67, 10};
    row.bestWithHints = true;
    EXPECT_EQ(CLevelSelectScreen::bestText(row), "3 pushes 10 moves 1:07 hints");
}

}  // namespace
