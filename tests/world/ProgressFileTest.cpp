// The progress file: levels reached and best results survive a write and a read, better
// results replace worse ones, and a damaged file is read as far as it makes sense.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Progress.h"
#include "TempDir.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProgressFile, RoundTripKeepsTheLevelsReachedAndTheBestResults) {
    TempDir folder(true);
    CProgress progress;
    progress.levelSolved(1, 12, 40, 8);
    progress.levelSolved(2, 30, 95, 8);
    progress.levelSolved(1, 15, 31, 8);  // more moves but a faster time
    progress.levelSolved(1, 10, 60, 8);  // fewer moves, slower
    ASSERT_TRUE(progress.write());
    EXPECT_EQ(fileText(folder.file("progress.lst")), "reached:3\n1:10:31\n2:30:95\n");
    EXPECT_FALSE(std::ifstream(folder.file("progress.lst.tmp")).good()) << "no temporary file left behind";

    CProgress again;
    again.read();
    EXPECT_EQ(again.reached, 3);
    ASSERT_EQ(again.bests.size(), 2u);
    EXPECT_EQ(again.bests[1].moves, 10);
    EXPECT_EQ(again.bests[1].seconds, 31);
    EXPECT_EQ(again.bests[2].moves, 30);

    // The last level opens nothing after it.
    again.levelSolved(8, 5, 5, 8);
    EXPECT_EQ(again.reached, 8);
}

TEST(ProgressFile, DamagedLinesAreSkippedAndAMissingFileIsAFreshStart) {
    TempDir folder(true);
    CProgress progress;
    progress.levelSolved(4, 1, 1, 8);
    progress.read();
    EXPECT_EQ(progress.reached, 1) << "no file: only the first level is open";
    EXPECT_TRUE(progress.bests.empty());

    folder.write("progress.lst", "reached:-3\n2:7:20\nrubbish\n3:x:9\n3:4\n120:1:1\n5:99999999999999:1\n"
                                 "1:5:6:7\nreached:\n" + std::string(300, '7') + "\n4:8:30");
    testing::internal::CaptureStderr();
    progress.read();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(progress.reached, 5) << "the solved level 4 opens level 5, whatever the reached line says";
    ASSERT_EQ(progress.bests.size(), 2u);
    EXPECT_EQ(progress.bests[2].moves, 7);
    EXPECT_EQ(progress.bests[4].seconds, 30) << "a last line without a line break still counts";
    EXPECT_NE(messages.find("progress.lst:3: not a progress line"), std::string::npos) << messages;
    EXPECT_NE(messages.find("line too long"), std::string::npos) << messages;
}

}  // namespace

namespace {

// The best of a level is the fewest pushes, then the fewest cells walked; the cells walked go
// on lines of their own, so a file written now still gives an older reader its pushes and times.
TEST(ProgressFile, BestsKeepFewestPushesThenFewestMovesOnLinesOldReadersSkip) {
    TempDir folder(true);
    CProgress progress;
    progress.levelSolved(1, 5, 40, 8, 30);
    progress.levelSolved(1, 5, 50, 8, 24);  // same pushes, fewer moves
    progress.levelSolved(1, 5, 20, 8, 28);  // same pushes, more moves: only the time is better
    progress.levelSolved(2, 9, 60, 8, 40);
    progress.levelSolved(2, 8, 70, 8, 55);  // fewer pushes win, even with more moves
    progress.levelSolved(3, 2, 10, 8);      // moves not counted
    ASSERT_TRUE(progress.write());
    const std::string text = fileText(folder.file("progress.lst"));
    EXPECT_EQ(text, "reached:4\n1:5:20\n2:8:60\n3:2:10\nsteps:1:24\nsteps:2:55\n");

    CProgress again;
    again.read();
    EXPECT_EQ(again.bests[1].moves, 5);
    EXPECT_EQ(again.bests[1].steps, 24);
    EXPECT_EQ(again.bests[2].steps, 55);
    EXPECT_EQ(again.bests[3].steps, -1);

    // A reader of the earlier three-field lines: every pushes-and-time line parses, the moves
    // lines do not look like levels to it.
    std::istringstream lines(text);
    std::string line;
    int levelLines = 0;
    while (std::getline(lines, line)) {
        int level = 0, moves = 0, seconds = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), "%d:%d:%d%c", &level, &moves, &seconds, &rest) == 3) ++levelLines;
    }
    EXPECT_EQ(levelLines, 3);
}

// A best made with hints is marked on a line of its own after the bests, which keep their
// form; a solve without hints in as few moves takes the mark away, one with hints never
// takes a best from a solve without them.
TEST(ProgressFile, BestsMadeWithHintsAreMarkedApart) {
    TempDir folder{true};
    CProgress progress;
    progress.noteHints(1, 12, true), progress.levelSolved(1, 12, 40, 8);
    progress.noteHints(2, 30, false), progress.levelSolved(2, 30, 95, 8);
    progress.noteHints(2, 30, true), progress.levelSolved(2, 30, 80, 8);  // as few moves with hints: the best stays unhinted
    progress.noteHints(3, 9, true), progress.levelSolved(3, 9, 20, 8);
    progress.noteHints(3, 9, false), progress.levelSolved(3, 9, 25, 8);  // as few moves without: the mark goes
    ASSERT_TRUE(progress.write());
    EXPECT_EQ(fileText(folder.file("progress.lst")), "reached:4\n1:12:40\n2:30:80\n3:9:20\nhinted:1\n");

    CProgress again;
    again.read();
    EXPECT_TRUE(again.bests[1].hinted);
    EXPECT_FALSE(again.bests[2].hinted);
    EXPECT_FALSE(again.bests[3].hinted);
    EXPECT_EQ(again.bests[1].moves, 12);
    EXPECT_EQ(again.reached, 4);
}

}  // namespace
