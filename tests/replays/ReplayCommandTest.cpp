// coldcrates --replay FILE, run as a program: 0 when the replay solves its level, 1 when it
// does not, 2 with a message for a file it cannot play (missing, damaged, another level).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ReplayFixture.h"

namespace {

// The outcome of one run of the game: its exit code, or -1 when it did not exit normally (for
// example when it was killed by a signal), and everything it wrote on stderr.
struct ProgramRun {
    int status = -1;
    std::string err;
};

// Runs the built game as a separate process through the shell, so these tests check the command
// line's exit codes and messages rather than calls into the game's code.
class ReplayCommandTest : public ReplayGameTest {
protected:
    // The game with the test's rooms as its data (and the build's pictures and sounds).
    ProgramRun playReplay(const std::string& replayFile)
    {
        const std::string game = std::string(COLDCRATES_GAME_DIR) + "/coldcrates";
        // The link errors are ignored so that a second call in the same test, when the links
        // already exist, still goes on to run the game.
        std::error_code ignored;
        // With --data pointing at the test folder, these links let the game find the build's
        // textures and sounds next to the test's rooms.
        std::filesystem::create_directory_symlink(std::string(COLDCRATES_GAME_DIR) + "/textures",
                                                  folder.file("textures"), ignored);
        std::filesystem::create_directory_symlink(std::string(COLDCRATES_GAME_DIR) + "/sounds",
                                                  folder.file("sounds"), ignored);
        const std::string errFile = folder.file("stderr.txt");
        // `timeout 120` bounds a run that never ends, and the dummy SDL audio driver means no
        // sound device is needed. Stdout is discarded, stdin is empty and stderr goes to a file.
        // Single quotes keep each path as one shell word even when it contains spaces.
        const std::string command = "timeout 120 env SDL_AUDIODRIVER=dummy '" + game + "' --window=320x240 --data '" +
                                    folder.path() + "' --user-dir '" + folder.file("user") + "' --replay '" +
                                    replayFile + "' >/dev/null 2>'" + errFile + "' </dev/null";
        ProgramRun run;
        // std::system returns a wait status, not the exit code. WEXITSTATUS is meaningful only
        // after WIFEXITED, so a killed run reads as -1, which matches none of the expected codes.
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.err = fileBytes(errFile);
        return run;
    }
};

TEST_F(ReplayCommandTest, TheReplayOfASolvedLevelPlaysToTheLevelSolved)
{
    if (!std::filesystem::exists(std::string(COLDCRATES_GAME_DIR) + "/coldcrates"))
        GTEST_SKIP() << "the game is not built (build the coldcrates target)";
    solveFirstRoom();
    // The in-process game is dropped before the program runs on the same folder.
    driver.reset();
    // The replay's bytes are kept so the test can check that watching it leaves the file
    // unchanged.
    const std::string kept = fileBytes(REPLAY_FILE);
    const ProgramRun run = playReplay(folder.file(REPLAY_FILE));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fileBytes(REPLAY_FILE), kept);
    // The program's --user-dir is folder/user, so a replay kept by the watched solve would land
    // under user/replays.
    EXPECT_FALSE(std::filesystem::exists(folder.file("user/replays/level01.rpl"))) << "a watched solve keeps nothing";
}

TEST_F(ReplayCommandTest, FilesThatCannotBePlayedEndWithAMessage)
{
    if (!std::filesystem::exists(std::string(COLDCRATES_GAME_DIR) + "/coldcrates"))
        GTEST_SKIP() << "the game is not built (build the coldcrates target)";
    solveFirstRoom();
    driver.reset();
    const std::string good = fileBytes(REPLAY_FILE);
    SReplay replay = readKept();
    // The same play without its keys: the level is not solved.
    SReplay idle = replay;
    // Only the time steps are kept, so the same frames pass with no key pressed. The player never
    // moves and the program exits 1 rather than 2.
    idle.events.clear();
    for (const SGameEvent& e : replay.events)
        if (e.kind == EVENT_TIME_STEP)
            idle.events.push_back(e);
    SReplay otherLevel = replay;
    // Level 2's room file differs from level 1's, so the checksum this replay carries no longer
    // fits the level it names.
    otherLevel.level = 2;

    struct Case {
        const char* what;
        std::string bytes;  // empty: no file
        int status;
        const char* message;  // part of the message on stderr
    };
    // Only a replay that can be read and played but does not solve its level gives 1; every
    // unplayable file gives 2. An empty `bytes` stands for a missing file.
    const std::vector<Case> cases = {
        {"no keys, no solve", replayText(idle), 1, "not solved"},
        {"cut in half", good.substr(0, good.size() / 2), 2, "line"},
        {"garbage", std::string(3000, '\xff'), 2, "not a Cold Crates replay"},
        {"a level whose file differs", replayText(otherLevel), 2, "another level 2"},
        {"missing", "", 2, "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file("given.rpl");
        // Removing the file first means the missing case really finds no file, rather than one
        // left behind by the case before it.
        std::filesystem::remove(path);
        if (!c.bytes.empty())
            folder.write("given.rpl", c.bytes);
        const ProgramRun run = playReplay(path);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Every case must end with a message, not a crash.
        EXPECT_EQ(run.err.find("Segmentation"), std::string::npos);
    }
}

}  // namespace
