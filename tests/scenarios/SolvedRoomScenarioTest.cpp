// A solved room says so over the view: "Level N solved" with its pushes against the best so far
// and the fewest the level file notes, while the HUD keeps the solved level's number; the
// announcement goes when the player walks on, or after a few seconds.
#include <string>
#include <vector>

#include "LevelNotes.h"
#include "ScenarioFixture.h"
#include "SolvedNotice.h"

namespace {

// A closed room x 0..4, z 0..6, the player at (1.5, 5.5) looking north at a crate on (1, 3),
// with a fridge open south on (1, 2): one push north solves it.
const std::string ONE_PUSH_ROOM =
    "floor:0:1\n0 0 0 0 0 6 4 0 6 4 0 0\n"
    "wall:0:4\n0 0 0 4 0 0 4 2 0 0 2 0\n4 0 6 0 0 6 0 2 6 4 2 6\n"
    "0 0 6 0 0 0 0 2 0 0 2 6\n4 0 0 4 0 6 4 2 6 4 2 0\n"
    "player:0:1\n1.5 1.1 5.5 1.5 -1.4 2.5 0 1 0\n"
    "box:0:1\n1 0 3\nfridge:0:1\n1.5 0.79 2.5 0\n";
// A second level far away, so that solving the first does not end the game.
const std::string FAR_LEVEL = "box:0:1\n50 0 50\nfridge:0:1\n50.5 0.79 52.5 0\n";

class SolvedRoomTest : public ScenarioTest {
protected:
    void solveFirstRoom() {
        writeLevel(1, "// Cold Crates level 1: One Push\n// fewest pushes 1\n" + ONE_PUSH_ROOM);
        writeLevel(2, FAR_LEVEL);
        folder.write("progress.lst", "reached:2\n1:3:100\n");
        startGame();
        ASSERT_FALSE(level().solvedNotice->showing());
        driver->hold(HELD_KEY_W, true);
        const bool solved = framesUntil([&] { return level().currentLevel == 2; }, 400);
        driver->hold(HELD_KEY_W, false);
        ASSERT_TRUE(solved) << "the room was never solved";
        driver->frame();
    }
};

TEST_F(SolvedRoomTest, TheSolvedRoomIsAnnouncedWithItsCounts) {
    solveFirstRoom();
    const CSolvedNotice& notice = *level().solvedNotice;
    ASSERT_TRUE(notice.showing());
    EXPECT_EQ(notice.room().level, 1);
    EXPECT_EQ(notice.room().pushes, 1);
    EXPECT_EQ(notice.room().bestPushes, 3) << "the best before this solve";
    EXPECT_EQ(notice.room().fewestPushes, 1);
    EXPECT_GE(notice.room().moves, 1);
    EXPECT_EQ(notice.room().moves, level().stepCount) << "the cells walked in the first room";
    EXPECT_EQ(CSolvedNotice::lines(notice.room()),
              (std::vector<std::string>{"Level 1 solved", "Pushes 1  (new best, was 3, the fewest possible)",
                                        "Moves " + std::to_string(notice.room().moves)}));
    EXPECT_EQ(level().levelShownOnHud(), 1) << "the HUD stays on the solved room meanwhile";
    // The level-done banner still runs in the scene.
    EXPECT_TRUE(level().levelDone || level().doneCountdown == 10);
}

TEST_F(SolvedRoomTest, WalkingOnEndsTheAnnouncement) {
    solveFirstRoom();
    const CSolvedNotice& notice = *level().solvedNotice;
    driver->advanceSeconds(CSolvedNotice::SHORTEST_SECONDS + 0.1);
    driver->frame();
    ASSERT_TRUE(notice.showing()) << "the player has not walked on yet";
    // Sideways out of the solved spot: the announcement goes once the player is two units away.
    const float startX = player().eye->x;
    driver->hold(HELD_KEY_D, true);
    ASSERT_TRUE(framesUntil([&] { return !notice.showing(); }, 200)) << "still shown after walking on";
    driver->hold(HELD_KEY_D, false);
    EXPECT_GE(player().eye->x - startX, CSolvedNotice::WALK_ON_DISTANCE - 0.2f) << "gone only after walking on";
    EXPECT_EQ(level().levelShownOnHud(), 2);
}

TEST_F(SolvedRoomTest, StandingStillTheAnnouncementGoesAfterAFewSeconds) {
    solveFirstRoom();
    const CSolvedNotice& notice = *level().solvedNotice;
    driver->advanceSeconds(CSolvedNotice::SHORTEST_SECONDS + 1.0);
    driver->frame();
    EXPECT_TRUE(notice.showing()) << "the player has not walked on";
    driver->advanceSeconds(CSolvedNotice::LONGEST_SECONDS);
    driver->frame();
    EXPECT_FALSE(notice.showing());
    EXPECT_EQ(level().levelShownOnHud(), 2);
}

TEST(SolvedNoticeLines, CountsAgainstBestAndFewest) {
    struct Case {
        const char* name;
        SSolvedRoom room;
        std::vector<std::string> lines;
    };
    auto room = [](int pushes, int best, int fewest, bool counts, int moves = -1, int bestMoves = -1) {
        SSolvedRoom r;
        r.level = 7, r.pushes = pushes, r.bestPushes = best, r.fewestPushes = fewest;
        r.countsForBest = counts, r.moves = moves, r.bestMoves = bestMoves;
        return r;
    };
    const Case cases[] = {
        {"first solve, fewest unknown", room(12, -1, -1, true), {"Level 7 solved", "Pushes 12  (first solve)"}},
        {"worse than the best", room(12, 10, 8, true), {"Level 7 solved", "Pushes 12  (best 10, fewest 8)"}},
        {"equal to the best", room(10, 10, -1, true), {"Level 7 solved", "Pushes 10  (best 10)"}},
        {"a new best at the fewest", room(8, 10, 8, true),
         {"Level 7 solved", "Pushes 8  (new best, was 10, the fewest possible)"}},
        {"after loading a save: no best claimed", room(5, 10, 8, false),
         {"Level 7 solved", "Pushes 5  (best 10, fewest 8)"}},
        {"after loading, never solved", room(5, -1, -1, false), {"Level 7 solved", "Pushes 5"}},
        {"with moves", room(12, 10, -1, true, 40, 35),
         {"Level 7 solved", "Pushes 12  (best 10)", "Moves 40  (35 in your best)"}},
        {"moves of a first solve", room(12, -1, -1, true, 40), {"Level 7 solved", "Pushes 12  (first solve)", "Moves 40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSolvedNotice::lines(c.room), c.lines);
    }
}

TEST(LevelNoteLines, FewestPushesAreReadWhenSaneAndLeftUnknownOtherwise) {
    struct Case {
        const char* line;
        bool isNote;
        int fewest;
    } cases[] = {
        {"// fewest pushes 22\n", true, 22},
        {"// fewest pushes 0\n", true, 0},
        {"// fewest pushes -3\n", false, -1},
        {"// fewest pushes 999999999999\n", false, -1},
        {"// fewest pushes many\n", false, -1},
        {"// start 1.5 2.5\n", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SLevelNotes notes;
        EXPECT_EQ(readLevelNoteLine(c.line, notes), c.isNote);
        EXPECT_EQ(notes.fewestPushes, c.fewest);
    }
}

}  // namespace
