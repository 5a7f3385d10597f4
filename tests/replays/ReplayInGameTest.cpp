// Replays in the game: a solved level leaves its play in replays/, the best kept; watching it
// from the level list plays it through the input door to the level solved and back to the
// list, touching none of the player's files.
#include <filesystem>
#include <vector>

#include "LevelChecksum.h"
#include "ReplayFile.h"
#include "Progress.h"
#include "Settings.h"
#include "SolvedNotice.h"
#include "ReplayFixture.h"

namespace {

TEST_F(ReplayGameTest, SolvingALevelLeavesItsReplay)
{
    solveFirstRoom();
    const SReplay kept = readKept();
    EXPECT_EQ(kept.level, 1);
    // The checksum is the FNV-1a hash of the room file's bytes, written as text. Any change to the
    // file's bytes gives a different checksum.
    const std::string room = fileBytes("maps/level01.s3d");
    EXPECT_EQ(kept.levelChecksum, checksumText(fnv1a(room.data(), room.size())));
    EXPECT_TRUE(kept.stepMovement);
    EXPECT_EQ(kept.result.pushes, 1);
    // In step movement the move count is 2: one step plus the push.
    EXPECT_EQ(kept.result.moves, 2) << "a step and a push";
    EXPECT_GT(kept.result.seconds, 0.0);
    int keyDowns = 0;
    for (const SGameEvent& e : kept.events)
        keyDowns += e.kind == EVENT_KEY_DOWN;
    EXPECT_EQ(keyDowns, 2) << "two taps of W";
    // The start menu's Enter came before the level's start: it is not in the replay.
    for (const SGameEvent& e : kept.events)
        EXPECT_NE(e.key, GAME_KEY_ENTER);
}

// What is there before the solve, and whether the solve replaces it.
TEST_F(ReplayGameTest, TheBestReplayIsKept)
{
    // Only the rooms are written here, so the room's checksum can be computed before each case
    // starts its own game.
    writeRooms();
    const std::string room = fileBytes("maps/level01.s3d");
    const std::string checksum = checksumText(fnv1a(room.data(), room.size()));
    // Builds a stored replay with no events, only a result and a checksum. A replaced file is then
    // told apart by its non-empty events.
    auto replayWith = [&](int pushes, int moves, const std::string& sum) {
        SReplay r;
        r.level = 1;
        r.levelChecksum = sum;
        r.result = {pushes, moves, 1.0};
        return replayText(r);
    };
    struct Case {
        const char* what;
        std::string before;
        bool replaced;
    };
    // The solve scores 1 push and 2 moves. So 0/0 is kept, and 1/2 ties and is kept. 3/2 and 1/9
    // are worse and are replaced. An unreadable file is replaced, and so is a better one whose
    // checksum names another version of the room.
    const std::vector<Case> cases = {
        {"none there", "", true},
        {"a better one there", replayWith(0, 0, checksum), false},
        {"as good a one there", replayWith(1, 2, checksum), false},
        {"a worse one there", replayWith(3, 2, checksum), true},
        {"more moves there", replayWith(1, 9, checksum), true},
        {"a damaged one there", "coldcrates replay 1\nga", true},
        {"a better one of another version of the level", replayWith(0, 0, "000000ff"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with only its own `before` file in replays/.
        std::filesystem::remove_all("replays");
        if (!c.before.empty())
            folder.write(REPLAY_FILE, c.before);
        solveFirstRoom();
        const std::string after = fileBytes(REPLAY_FILE);
        if (c.replaced) {
            EXPECT_EQ(readKept().result.pushes, 1);
            EXPECT_FALSE(readKept().events.empty());
        } else {
            EXPECT_EQ(after, c.before);
        }
        // Ends this game so the next case's solveFirstRoom starts a new one.
        driver.reset();
    }
}

TEST_F(ReplayGameTest, WatchingFromTheListShowsTheLevelSolvedAndTouchesNoFile)
{
    solveFirstRoom();
    driver.reset();
    // A new driver on the same folder, which still holds the first game's progress and replay.
    driver.reset(new FrameDriver());  // a fresh game at the start menu
    openLevelList(*theGame);
    CLevelSelectScreen& list = *level().levelSelectScreen;
    ASSERT_GE(list.rows.size(), 1u);
    list.highlight = 0;
    ASSERT_TRUE(list.rows[0].hasReplay);
    const std::string replayBefore = fileBytes(REPLAY_FILE);
    const std::string progressBefore = fileBytes(CProgress::FILE_NAME);
    const std::string scoresBefore = fileBytes("hs.lst");
    // The solve wrote progress, so the later equality check compares real content rather than two
    // empty reads.
    ASSERT_FALSE(progressBefore.empty());

    // W on the highlighted row of the list starts watching that row's replay.
    driver->key('w');
    ASSERT_TRUE(theGame->replay.watching());
    EXPECT_EQ(theGame->state, STATE_PLAYING);
    EXPECT_EQ(level().currentLevel, 1);
    // The player's keys do nothing to the watched play.
    driver->key('s');
    driver->key('a');
    bool solved = false;
    // Bounded at 2000 frames. Solved counts only while still watching, with level 2 reached, the
    // solved notice showing and CGameReplay::levelStored true for level 1.
    for (int i = 0; i < 2000 && theGame->replay.watching(); ++i) {
        driver->frame();
        if (theGame->replay.watching() && level().currentLevel == 2)
            solved = level().solvedNotice->showing() && CGameReplay::levelStored(*theGame, 1);
    }
    EXPECT_TRUE(solved) << "the watched level was never shown solved";
    EXPECT_FALSE(theGame->replay.watching());
    EXPECT_EQ(theGame->state, STATE_LEVEL_SELECT) << "back to the list";
    // The replay was made in step movement. After watching, the driver's own setting (free
    // walking) is back.
    EXPECT_FALSE(currentSettings().stepMovement) << "the driver's free walking is back";
    EXPECT_EQ(fileBytes(REPLAY_FILE), replayBefore);
    EXPECT_EQ(fileBytes(CProgress::FILE_NAME), progressBefore);
    // Both the missing autosave and the unchanged high-score list show that the watched solve
    // counted for nothing.
    EXPECT_TRUE(std::filesystem::is_empty("saves")) << "no autosave of the watched level";
    EXPECT_EQ(fileBytes("hs.lst"), scoresBefore);
}

// Free walking: a held key, its release, and the frames between them are the play.
TEST_F(ReplayGameTest, AFreeWalkingSolveWatchedSolvesAgain)
{
    // No useSteps call, so this solve uses free walking.
    writeRooms();
    startGame();
    driver->frames(2);
    // W is held for up to 400 frames until level 2 starts, then released.
    driver->keyDown('w', true);
    const bool solved = framesUntil([&] { return level().currentLevel == 2; }, 400);
    driver->keyDown('w', false);
    ASSERT_TRUE(solved);
    driver->frames(3);
    const SReplay kept = readKept();
    EXPECT_FALSE(kept.stepMovement);
    EXPECT_EQ(kept.result.pushes, 1);

    driver.reset();
    driver.reset(new FrameDriver());
    std::string reason;
    // Starts watching straight from the parsed replay, without the level list.
    ASSERT_TRUE(theGame->replay.startWatch(*theGame, kept, false, reason)) << reason;
    bool solvedAgain = false;
    for (int i = 0; i < 1000 && theGame->replay.watching(); ++i) {
        driver->frame();
        solvedAgain = solvedAgain || (theGame->replay.watching() && level().currentLevel == 2);
    }
    EXPECT_TRUE(solvedAgain);
    EXPECT_EQ(level().moveCount, 1) << "the same one push";
}

TEST_F(ReplayGameTest, EscapeStopsWatching)
{
    solveFirstRoom();
    driver.reset();
    driver.reset(new FrameDriver());
    openLevelList(*theGame);
    level().levelSelectScreen->highlight = 0;
    driver->key('w');
    ASSERT_TRUE(theGame->replay.watching());
    driver->frames(2);
    // Key 27 is Escape here; it must end the watch at once and return to the list.
    driver->key(27);
    EXPECT_FALSE(theGame->replay.watching());
    EXPECT_EQ(theGame->state, STATE_LEVEL_SELECT);
}

TEST_F(ReplayGameTest, AReplayOfAnotherLevelIsNotWatched)
{
    solveFirstRoom();
    driver.reset();
    // The room changes: its replay no longer fits it.
    writeLevel(1, ONE_PUSH_ROOM + "// a room rebuilt\n");
    driver.reset(new FrameDriver());
    openLevelList(*theGame);
    level().levelSelectScreen->highlight = 0;
    driver->key('w');
    EXPECT_FALSE(theGame->replay.watching());
    EXPECT_EQ(theGame->state, STATE_LEVEL_SELECT);
    // The refusal is shown on the list's status line rather than starting play.
    EXPECT_NE(level().levelSelectScreen->statusText.find("another level"), std::string::npos)
        << level().levelSelectScreen->statusText;
}

}  // namespace
