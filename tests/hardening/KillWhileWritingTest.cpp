// A game killed (SIGKILL) while it writes a save, the autosave and the high-score list loses
// nothing: afterwards each file is whole, either the version before or the version after.
//
// A child process loads a small world and writes the three files over and over, switching
// between two versions of the game. The parent kills it at a random moment of the loop and
// compares each file with the two versions. The child is this test program started afresh
// (so that it opens a window-system connection and a GL context of its own) running only the
// disabled writer below, which is not a test by itself.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Clock.h"
#include "GLTestContext.h"
#include "HighScoreScreen.h"
#include "Level.h"
#include "Object.h"
#include "ObjectKind.h"
#include "Player.h"
#include "TempDir.h"

namespace {

const char* const WORLD =
    "floor:0:1\n"
    "0 0 0 0 0 8 8 0 8 8 0 0\n"
    "box:0:3\n"
    "2 0 2\n"
    "3 0 2\n"
    "4 0 2\n"
    "fridge:0:1\n"
    "6.5 0.79 1.5 0\n"
    "door:0:1\n"
    "3 0 7 0 -90\n"
    "player:0:1\n"
    "1.5 1.1 1.5 1.5 1.1 0.5 0 1 0\n";

// The two versions of the high-score list, as the game writes them.
const std::vector<HighScoreEntry> LIST_BEFORE = {{"Ann", 3, 40, 125}, {"Bob", 1, 12, 30}};
std::vector<HighScoreEntry> listAfter()
{
    std::vector<HighScoreEntry> list;
    for (int i = 0; i < 10; ++i)
        list.push_back({"Player number " + std::to_string(i), 8 - i % 3, 100 + i, 1000 + 37 * i});
    return list;
}

std::string listText(const std::vector<HighScoreEntry>& entries)
{
    std::string text;
    for (const HighScoreEntry& e : entries)
        text += e.name + ":" + std::to_string(e.level) + ":" + std::to_string(e.moves) + ":" +
                std::to_string(e.seconds) + "\n";
    return text;
}

// Puts the world into one of the two versions: crates, door and fridge moved or not.
void setVersion(CLevel& level, int version)
{
    level.moveCount = version == 0 ? 4 : 27;
    level.currentLevel = 1;
    level.levelStartTime = gameTimeNow();
    float shift = version == 0 ? 0.0f : 1.0f;
    float x = 2.0f;
    for (CObject* o : level.objects) {
        if (o->kind != KIND_BOX && o->kind != KIND_DOOR && o->kind != KIND_FRIDGE) continue;
        o->pts[0][0] = x + shift;
        o->pts[2][0] = 2.0f + 2.0f * shift;
        o->satisfied = version == 1;
        x += 1.0f;
    }
    level.highScoreScreen->entries = version == 0 ? LIST_BEFORE : listAfter();
}

const char* const FOLDER_VARIABLE = "COLDCRATES_KILL_TEST_FOLDER";
const char* const PIPE_VARIABLE = "COLDCRATES_KILL_TEST_PIPE";

// The child: never returns. Writes the reference saves of both versions, then loops;
// one byte on the pipe after each round of the three files.
[[noreturn]] void writerChild(const std::string& folder, int readyPipe)
{
    alarm(120);  // never outlive a test that stopped waiting
    const pid_t parent = getppid();
    if (chdir(folder.c_str()) != 0) _exit(2);
    GLContextTest::makeCurrent();
    CLevel level;
    level.newGame();
    CPlayer player(1.5f, 1.1f, 1.5f, 1.5f, 1.1f, 0.5f, 0.0f, 1.0f, 0.0f);
    for (int version = 0; version < 2; ++version) {
        setVersion(level, version);
        if (!level.save(&player, version == 0 ? "reference0.sav" : "reference1.sav")) _exit(3);
    }
    for (long round = 0;; ++round) {
        setVersion(level, static_cast<int>(round % 2));
        bool ok = level.save(&player, "saves\\slot3.sav");
        ok = level.save(&player, "saves\\autosave.sav") && ok;
        ok = level.highScoreScreen->writeList() && ok;
        if (!ok) _exit(4);
        const char mark = 'w';
        if (write(readyPipe, &mark, 1) != 1 || getppid() != parent) _exit(5);
    }
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A save with the played-time field (which follows the clock) blanked.
std::string withoutPlayedTime(const std::string& save)
{
    std::istringstream in(save);
    std::string line, result;
    int dataLine = 0;
    while (std::getline(in, line)) {
        if (line.rfind("//", 0) != 0 && !line.empty() && ++dataLine == 1)
            line = "T" + line.substr(line.find(' '));
        result += line + "\n";
    }
    return result;
}

}  // namespace

TEST(KillWhileWriting, SavesAutosaveAndHighScoresAreOldOrNewAfterSigkill)
{
    // This process holds a display connection while the writers come and go: Xvfb resets
    // when its last client leaves, and a writer started during the reset finds no display.
    GLContextTest::makeCurrent();
    TempDir dir;
    dir.write("maps/level01.s3d", WORLD);
    dir.makeFolder("saves");
    dir.makeFolder("textures");
    dir.makeFolder("lightmaps");
    std::mt19937 random(std::random_device{}());
    const std::string listVersions[2] = {listText(LIST_BEFORE), listText(listAfter())};

    const int rounds = 12;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            setenv(FOLDER_VARIABLE, dir.path().c_str(), 1);
            setenv(PIPE_VARIABLE, std::to_string(pipeEnds[1]).c_str(), 1);
            if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(6);
            execl("/proc/self/exe", "test_hardening", "--gtest_also_run_disabled_tests",
                  "--gtest_filter=KillWhileWriting.DISABLED_WriterLoop", static_cast<char*>(nullptr));
            _exit(7);
        }
        close(pipeEnds[1]);

        // Let a random number of rounds go by, then kill at a random moment of the next.
        const int roundsBeforeKill = std::uniform_int_distribution<int>(1, 25)(random);
        int seen = 0;
        bool alive = true;
        while (alive && seen < roundsBeforeKill) {
            struct pollfd wait = {pipeEnds[0], POLLIN, 0};
            char marks[64];
            ssize_t got = poll(&wait, 1, 60000) == 1 ? read(pipeEnds[0], marks, sizeof marks) : 0;
            if (got <= 0) alive = false;
            else seen += static_cast<int>(got);
        }
        usleep(std::uniform_int_distribution<int>(0, 3000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(alive) << "the writer stopped by itself, exit status "
                           << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const std::string saveVersions[2] = {withoutPlayedTime(readFile(dir.file("reference0.sav"))),
                                             withoutPlayedTime(readFile(dir.file("reference1.sav")))};
        ASSERT_NE(saveVersions[0], saveVersions[1]);
        for (const char* save : {"saves/slot3.sav", "saves/autosave.sav"}) {
            const std::string text = withoutPlayedTime(readFile(dir.file(save)));
            EXPECT_TRUE(text == saveVersions[0] || text == saveVersions[1])
                << save << " is neither version:\n" << text;
        }
        const std::string list = readFile(dir.file("hs.lst"));
        EXPECT_TRUE(list == listVersions[0] || list == listVersions[1]) << "hs.lst is neither version:\n" << list;
    }
}

// The writer of the test above, run in the child process it starts.
TEST(KillWhileWriting, DISABLED_WriterLoop)
{
    const char* folder = std::getenv(FOLDER_VARIABLE);
    const char* pipeEnd = std::getenv(PIPE_VARIABLE);
    ASSERT_TRUE(folder && pipeEnd) << "runs only as the child of the SIGKILL test";
    writerChild(folder, std::atoi(pipeEnd));
}
