// Hostile files and folders: what the game does when a player's folder holds links, FIFOs,
// unreadable or read-only files, lying headers, extreme numbers, overlong lines and NUL
// bytes. Every test works in a copy-like scratch folder with an "outside" folder beside the
// game's own folders; nothing may be written there.
#include <gtest/gtest.h>
#include <algorithm>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Files.h"
#include "GLTestContext.h"
#include "GameState.h"
#include "HighScoreFile.h"
#include "HighScoreScreen.h"
#include "KeyState.h"
#include "Level.h"
#include "Object.h"
#include "ObjectKind.h"
#include "Player.h"
#include "TargaReader.h"
#include "TempDir.h"
#include "TextureManager.h"

namespace {

const char* const WORLD =
    "floor:0:1\n"
    "0 0 0 0 0 8 8 0 8 8 0 0\n"
    "box:0:2\n"
    "2 0 2\n"
    "3 0 2\n"
    "fridge:0:1\n"
    "6.5 0.79 1.5 0\n"
    "door:0:1\n"
    "3 0 7 0 -90\n"
    "player:0:1\n"
    "1.5 1.1 1.5 1.5 1.1 0.5 0 1 0\n";

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isLink(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

mode_t modeOf(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Names and enters a result on a high-score screen as a player does: the result must rank.
void enterResult(CHighScoreScreen& screen, const std::string& name, int level, int moves, int seconds)
{
    ASSERT_TRUE(screen.qualifies(level, moves, seconds)) << name;
    screen.nameEntry = true;
    for (char c : name) screen.handleKey(static_cast<GameKey>(static_cast<unsigned char>(c)));
    screen.handleKey(GAME_KEY_ENTER);
    screen.handleKey(GAME_KEY_ENTER);
}

// Runs work in a child process that is killed after `seconds`; the result is the child's
// exit status, or -1 when it hung or crashed.
int inChild(const std::function<int()>& work, unsigned seconds)
{
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(seconds);
        _exit(work());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A scratch game folder with the world above, an "outside" folder beside the game's own,
// and a GL context.
class HostileFolderTest : public GLContextTest {
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        dir.reset(new TempDir(true));
        dir->write("maps/level01.s3d", WORLD);
        for (const char* folder : {"saves", "textures", "lightmaps", "sounds", "outside"}) dir->makeFolder(folder);
        dir->write("outside/victim", "precious\n");
        releaseAllKeys();
    }
    void TearDown() override
    {
        releaseAllKeys();
        dir.reset();
    }

    std::string outside(const std::string& name) const { return dir->file("outside/" + name); }

    std::unique_ptr<TempDir> dir;
};

}  // namespace

// 1. A list that cannot be read is never replaced. As root, mode 000 stops nothing, so the
// game runs as "nobody" in a child process; as another user the mode does it alone.
TEST_F(HostileFolderTest, UnreadableListIsNeverReplacedByTheNextHighScore)
{
    const std::string list = "Ann:5:40:125\nBob:3:12:30\n";
    dir->write("hs.lst", list);
    ASSERT_EQ(chmod(dir->file("hs.lst").c_str(), 0), 0);
    uid_t player = geteuid();
    gid_t group = getegid();
    if (player == 0) {
        const struct passwd* nobody = getpwnam("nobody");
        if (!nobody) GTEST_SKIP() << "running as root and there is no user \"nobody\" to run the game as";
        player = nobody->pw_uid;
        group = nobody->pw_gid;
        // The game's folder belongs to its player.
        ASSERT_EQ(chown(dir->path().c_str(), player, group), 0);
    }
    const int status = inChild(
        [&] {
            if (geteuid() != player && (setgid(group) != 0 || setuid(player) != 0)) return 10;
            if (access("hs.lst", R_OK) == 0) return 11;  // the list would be readable after all
            CHighScoreScreen screen(-1, -1, -1);
            if (!screen.entries.empty()) return 12;
            enterResult(screen, "Cy", 6, 1, 1);
            return ::testing::Test::HasFailure() ? 13 : 0;
        },
        20);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(modeOf(dir->file("hs.lst")), 0u);
    ASSERT_EQ(chmod(dir->file("hs.lst").c_str(), 0644), 0);
    EXPECT_EQ(readFile(dir->file("hs.lst")), list);
}

// 2. A Targa whose header claims a picture larger than GL takes is refused before it is read:
// a sparse file claiming 32768 x 16384 at 32 bits costs neither time nor memory (its size,
// larger than any picture the game takes, refuses it before its header is looked at). The load
// runs in a child with a 1 GB address-space cap, so a reader that allocates first fails.
TEST_F(HostileFolderTest, TargaClaimingMoreThanGLTakesIsRefusedBeforeReading)
{
    for (const char* name : {"textures/huge.tga", "lightmaps/0.tga"}) {
        SCOPED_TRACE(name);
        unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0x40, 32, 8};
        const int fd = open(dir->file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, header, sizeof header), static_cast<ssize_t>(sizeof header));
        ASSERT_EQ(ftruncate(fd, 18 + 32768ll * 16384 * 4), 0);
        close(fd);

        testing::internal::CaptureStderr();
        CTextureManager textures;
        const int status = inChild(
            [&] {
                struct rlimit cap = {1ll << 30, 1ll << 30};
                setrlimit(RLIMIT_AS, &cap);
                return textures.load(name) ? 1 : 0;
            },
            20);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0);
        EXPECT_NE(messages.find(std::string("not reading \"") + name + "\": 2147483666 bytes"), std::string::npos)
            << messages;
    }
}

// 3. Links planted under the names of the temporary files, or in place of the files the game
// writes, never make F8, a high score or F2 write outside the game's folders.
TEST_F(HostileFolderTest, PlantedLinksNeverLeadAWriteOutside)
{
    CLevel level;
    level.newGame();
    CPlayer player(1.5f, 1.1f, 1.5f, 1.5f, 1.1f, 0.5f, 0.0f, 1.0f, 0.0f);
    const std::string victim = outside("victim");
    // Under the temporary names the game used before.
    ASSERT_EQ(symlink(victim.c_str(), dir->file("saves/autosave.sav.tmp").c_str()), 0);
    ASSERT_EQ(symlink(victim.c_str(), dir->file("hs.lst.tmp").c_str()), 0);
    for (int i = 0; i < 4; ++i) {
        const std::string part = dir->file("lightmaps/" + std::to_string(i) + ".tga.part");
        ASSERT_EQ(symlink(victim.c_str(), part.c_str()), 0);
    }
    EXPECT_TRUE(level.save(&player, "saves\\autosave.sav"));
    enterResult(*level.highScoreScreen, "Dee", 2, 3, 4);
    level.computeLightMaps();
    EXPECT_EQ(readFile(victim), "precious\n");
    EXPECT_FALSE(isLink(dir->file("saves/autosave.sav")));
    EXPECT_FALSE(isLink(dir->file("hs.lst")));
    EXPECT_FALSE(isLink(dir->file("lightmaps/0.tga")));

    // In place of the files themselves: refused, the link and its target left alone.
    ASSERT_EQ(symlink(victim.c_str(), dir->file("saves/slot.sav").c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(level.save(&player, "saves\\slot.sav"));
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("symbolic link"), std::string::npos) << messages;
    EXPECT_TRUE(isLink(dir->file("saves/slot.sav")));
    EXPECT_EQ(readFile(victim), "precious\n");

    // A dangling hs.lst link: start-up creates nothing at its target.
    ASSERT_EQ(unlink(dir->file("hs.lst").c_str()), 0);
    ASSERT_EQ(symlink(outside("made-by-game").c_str(), dir->file("hs.lst").c_str()), 0);
    CHighScoreScreen screen(-1, -1, -1);
    enterResult(screen, "Eve", 9, 1, 1);
    EXPECT_FALSE(exists(outside("made-by-game")));
    EXPECT_TRUE(isLink(dir->file("hs.lst")));
}

// 4. Two copies of the game in one folder, each saving the same save and adding results to
// the same list many times at once: no save is ever seen empty or cut, no write fails, and
// the list ends with every result of both.
namespace {
const char* const COPY_FOLDER = "COLDCRATES_TWO_COPIES_FOLDER";
const char* const COPY_NAME = "COLDCRATES_TWO_COPIES_NAME";
const int COPY_ROUNDS = 25;
}  // namespace

TEST(TwoCopies, SameSaveAndSameListLoseNothing)
{
    // A display connection held here keeps Xvfb from resetting between the copies' own.
    GLContextTest::makeCurrent();
    TempDir dir;
    dir.write("maps/level01.s3d", WORLD);
    for (const char* folder : {"saves", "textures", "lightmaps"}) dir.makeFolder(folder);
    pid_t copies[2];
    const char* names[2] = {"A", "B"};
    for (int c = 0; c < 2; ++c) {
        copies[c] = fork();
        ASSERT_GE(copies[c], 0);
        if (copies[c] == 0) {
            setenv(COPY_FOLDER, dir.path().c_str(), 1);
            setenv(COPY_NAME, names[c], 1);
            const std::string log = dir.file(std::string("copy") + names[c] + ".log");
            if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(6);
            execl("/proc/self/exe", "test_hostile", "--gtest_also_run_disabled_tests",
                  "--gtest_filter=TwoCopies.DISABLED_OneCopy", static_cast<char*>(nullptr));
            _exit(7);
        }
    }
    // Meanwhile the save is read again and again, as a third copy loading it would.
    int reads = 0;
    for (;;) {
        int status = 0;
        bool running = false;
        for (pid_t copy : copies) running = running || waitpid(copy, &status, WNOHANG) == 0;
        if (!running) break;
        // Once there, the save is always there: it is only ever replaced.
        if (!exists(dir.file("saves/shared.sav"))) continue;
        const std::string save = readFile(dir.file("saves/shared.sav"));
        ++reads;
        ASSERT_NE(save.find("// save boxes"), std::string::npos) << "a cut save:\n" << save;
        ASSERT_EQ(save.back(), '\n');
    }
    for (pid_t copy : copies) {
        int status = 0;
        waitpid(copy, &status, 0);
    }
    EXPECT_GT(reads, 0);
    EXPECT_TRUE(exists(dir.file("saves/A.ok")) && exists(dir.file("saves/B.ok")))
        << "a copy saw a write fail or stopped early:\n"
        << readFile(dir.file("copyA.log")) << readFile(dir.file("copyB.log"));
    // The list keeps the ten best results of a level count: they are the ten best that both
    // copies entered, whichever copy entered them. Two results of the same moves (entered in
    // the same millisecond) may share the tenth place; either may keep it.
    std::vector<std::pair<int, std::string>> entered;
    for (const char* name : names) {
        std::istringstream results(readFile(dir.file(std::string("saves/") + name + ".results")));
        std::string entry;
        int moves = 0;
        while (results >> entry >> moves) entered.emplace_back(moves, entry);
    }
    ASSERT_EQ(entered.size(), 2u * COPY_ROUNDS);
    std::sort(entered.begin(), entered.end());
    const std::string list = readFile(dir.file("hs.lst"));
    std::vector<int> listedMoves;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        // name:level:moves:pushes, each line one result that a copy entered
        const size_t first = line.find(':'), second = line.find(':', first + 1), third = line.find(':', second + 1);
        ASSERT_NE(third, std::string::npos) << line;
        const std::pair<int, std::string> result(std::stoi(line.substr(second + 1, third - second - 1)),
                                                 line.substr(0, first));
        EXPECT_EQ(line.substr(first, second - first), ":100") << line;
        EXPECT_TRUE(std::binary_search(entered.begin(), entered.end(), result)) << line << " was never entered";
        listedMoves.push_back(result.first);
    }
    std::sort(listedMoves.begin(), listedMoves.end());
    std::vector<int> bestMoves;
    for (int best = 0; best < HIGHSCORE_KEPT_PER_LEVEL; ++best) bestMoves.push_back(entered[best].first);
    EXPECT_EQ(listedMoves, bestMoves) << "a result lost from:\n" << list;
}

// One copy of the game for the test above, run in a process of its own.
TEST(TwoCopies, DISABLED_OneCopy)
{
    const char* folder = std::getenv(COPY_FOLDER);
    const char* name = std::getenv(COPY_NAME);
    ASSERT_TRUE(folder && name);
    ASSERT_EQ(chdir(folder), 0);
    GLContextTest::makeCurrent();
    CLevel level;
    level.newGame();
    CPlayer player(1.5f, 1.1f, 1.5f, 1.5f, 1.1f, 0.5f, 0.0f, 1.0f, 0.0f);
    for (int round = 0; round < COPY_ROUNDS; ++round) {
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(level.save(&player, "saves\\shared.sav"));
        // Every result ranks first, whichever copy is ahead, so that each one is offered for
        // naming: fewer moves the later it comes.
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        const long milliseconds = (now.tv_sec % 100000) * 1000 + now.tv_nsec / 1000000;
        const int moves = static_cast<int>(200000000 - milliseconds);
        enterResult(*level.highScoreScreen, name + std::to_string(round), 100, moves, 1);
        std::ofstream(std::string("saves/") + name + ".results", std::ios::app) << name << round << " " << moves << "\n";
    }
    std::ofstream(std::string("saves/") + name + ".ok") << "done\n";
}

// 5. Extreme but finite numbers in a save or a level's player record are held to the world,
// and a view without direction or up vector becomes the level's start view: the eye stays a
// place after walking, and the next autosave reads back.
TEST_F(HostileFolderTest, ExtremeCameraValuesNeitherSpoilTheViewNorTheAutosave)
{
    const struct {
        const char* what;
        const char* camera;
    } cases[] = {
        {"finite but huge", "3e38 1.1 3e38 -3e38 1.1 -3e38 0 1 0"},
        {"no up vector", "1.5 1.1 1.5 1.5 1.1 0.5 0 0 0"},
        {"eye on the look-at point", "2 1.1 2 2 1.1 2 0 1 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLevel level;
        level.newGame();
        CPlayer player(1.5f, 1.1f, 1.5f, 1.5f, 1.1f, 0.5f, 0.0f, 1.0f, 0.0f);
        dir->write("saves/autosave.sav", std::string("10 3\n") + c.camera + "\n1\n");
        level.load(&player, "saves\\autosave.sav");  // F12
        setKeyHeld(HELD_KEY_W, true);
        for (int frame = 0; frame < 5; ++frame) player.move(0.05f);
        setKeyHeld(HELD_KEY_W, false);
        const CVector* points[3] = {player.eye, player.centre, player.up};
        for (const CVector* p : points) {
            EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z));
            EXPECT_LE(std::fabs(p->x), 10100.0f);
            EXPECT_LE(std::fabs(p->z), 10100.0f);
        }
        const float dx = player.centre->x - player.eye->x, dy = player.centre->y - player.eye->y,
                    dz = player.centre->z - player.eye->z;
        EXPECT_GT(dx * dx + dy * dy + dz * dz, 0.0f) << "the view has no direction";
        EXPECT_GT(player.up->x * player.up->x + player.up->y * player.up->y + player.up->z * player.up->z, 0.0f);
        ASSERT_TRUE(level.save(&player, "saves\\autosave.sav"));  // F8
        const std::string written = readFile(dir->file("saves/autosave.sav"));
        EXPECT_EQ(written.find("nan"), std::string::npos) << written;
        EXPECT_EQ(written.find("inf"), std::string::npos) << written;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(level.load(&player, "saves\\autosave.sav"));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }

    // The same camera as a level's player record.
    dir->write("maps/level01.s3d", std::string(WORLD) + "player:0:1\n3e38 1.1 3e38 -3e38 1.1 -3e38 0 1 0\n");
    CLevel level;
    testing::internal::CaptureStderr();
    level.newGame();
    testing::internal::GetCapturedStderr();
    for (float value : level.playerStart) EXPECT_LE(std::fabs(value), 10000.0f);
}

// 6. Whatever the world holds, the save writer writes lines its reader reads whole.
TEST_F(HostileFolderTest, SaveWriterNeverWritesALineItsReaderCannotRead)
{
    CLevel level;
    level.newGame();
    CPlayer player(1e13f, 1.1f, -1e13f, -1e13f, 1.1f, 1e13f, 0.0f, 1.0f, 0.0f);
    for (CObject* o : level.objects)
        if (o->kind == KIND_BOX) {
            o->pts[0][0] = 1e31f;
            o->pts[2][0] = -3e38f;
        }
    ASSERT_TRUE(level.save(&player, "saves\\far.sav"));
    std::istringstream lines(readFile(dir->file("saves/far.sav")));
    std::string line;
    while (std::getline(lines, line)) EXPECT_LE(line.size(), 97u) << line;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(level.load(&player, "saves\\far.sav"));
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.find("skipped"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("longer than"), std::string::npos) << messages;
}

// 7. Read-only files are left alone, with a message.
TEST_F(HostileFolderTest, ReadOnlyListAndSavesAreNotReplaced)
{
    const std::string list = "Ann:5:40:125\n";
    dir->write("hs.lst", list);
    dir->write("saves/kept.sav", "10 3\n1.5 1.1 1.5 1.5 1.1 0.5 0 1 0\n1\n");
    const std::string save = readFile(dir->file("saves/kept.sav"));
    ASSERT_EQ(chmod(dir->file("hs.lst").c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir->file("saves/kept.sav").c_str(), 0444), 0);
    CLevel level;
    level.newGame();
    CPlayer player(1.5f, 1.1f, 1.5f, 1.5f, 1.1f, 0.5f, 0.0f, 1.0f, 0.0f);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(level.save(&player, "saves\\kept.sav"));
    enterResult(*level.highScoreScreen, "Fay", 9, 1, 1);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("read-only"), std::string::npos) << messages;
    EXPECT_EQ(readFile(dir->file("hs.lst")), list);
    EXPECT_EQ(readFile(dir->file("saves/kept.sav")), save);
    EXPECT_EQ(modeOf(dir->file("hs.lst")), 0444u);
    EXPECT_EQ(modeOf(dir->file("saves/kept.sav")), 0444u);
}

// 8. An overlong line of the list is cut in the name; its numbers are kept.
TEST_F(HostileFolderTest, OverlongListLineKeepsItsNumbers)
{
    dir->write("hs.lst", std::string(150, 'n') + ":9:120:300\nBob:1:2:3\n");
    testing::internal::CaptureStderr();
    CHighScoreScreen screen(-1, -1, -1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(screen.entries.size(), 2u);
    EXPECT_EQ(screen.entries[0].name, std::string(HIGHSCORE_NAME_MAX, 'n'));
    EXPECT_EQ(screen.entries[0].level, 9);
    EXPECT_EQ(screen.entries[0].moves, 120);
    EXPECT_EQ(screen.entries[0].seconds, 300);
    ASSERT_TRUE(screen.writeList());
    EXPECT_EQ(readFile(dir->file("hs.lst")), std::string(HIGHSCORE_NAME_MAX, 'n') + ":9:120:300\nBob:1:2:3\n");
}

// 9. A FIFO in place of a level file or the list stops nothing. Each read runs in a child
// that is stopped after a few seconds, so a reader that waits for a writer fails the test.
TEST_F(HostileFolderTest, FifosInPlaceOfFilesDoNotHang)
{
    ASSERT_EQ(mkfifo(dir->file("maps/level02.s3d").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(dir->file("hs.lst").c_str(), 0644), 0);
    EXPECT_EQ(inChild([] { return openGameFile("maps\\level02.s3d", "r") == nullptr ? 0 : 1; }, 5), 0);
    EXPECT_EQ(inChild(
                  [] {
                      CHighScoreScreen screen(-1, -1, -1);
                      enterResult(screen, "Gus", 1, 1, 1);
                      return screen.entries.size() == 1 ? 0 : 1;
                  },
                  5),
              0);
    struct stat info;
    ASSERT_EQ(lstat(dir->file("hs.lst").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";

    // The new game itself, with the level FIFO in place: one level is read.
    alarm(20);
    CLevel level;
    testing::internal::CaptureStderr();
    level.newGame();
    const std::string messages = testing::internal::GetCapturedStderr();
    alarm(0);
    EXPECT_EQ(level.levelCount, 1);
    EXPECT_NE(messages.find("not a regular file"), std::string::npos) << messages;
}

// 10. Names stay inside their folders: a texture name reaching out of "textures" is refused,
// and a save that is a link is neither listed nor loaded.
TEST_F(HostileFolderTest, NamesStayInsideTheirFolders)
{
    // A real picture outside, two folders up from "textures".
    std::string picture = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0};
    picture += std::string("\x10\x20\x30", 3);
    dir->write("outside/peek.tga", picture);
    dir->write("maps/level01.s3d", std::string("box:../outside/peek.tga:1\n4 0 4\nwall:/etc/peek.tga:1\n"
                                               "0 0 0 8 0 0 8 2 0 0 2 0\n") +
                                       WORLD);
    CLevel level;
    testing::internal::CaptureStderr();
    level.newGame();
    const std::string messages = testing::internal::GetCapturedStderr();
    for (const char* name : level.textureNames) {
        EXPECT_EQ(std::strstr(name, ".."), nullptr) << name;
        EXPECT_EQ(std::strstr(name, "/etc"), nullptr) << name;
    }
    EXPECT_NE(messages.find("\"../outside/peek.tga\" leaves the textures folder"), std::string::npos) << messages;
    EXPECT_NE(messages.find("\"/etc/peek.tga\" leaves the textures folder"), std::string::npos) << messages;

    dir->write("outside/other.sav", "10 3\n1.5 1.1 1.5 1.5 1.1 0.5 0 1 0\n7\n");
    dir->write("saves/mine.sav", "10 3\n1.5 1.1 1.5 1.5 1.1 0.5 0 1 0\n1\n");
    ASSERT_EQ(symlink(outside("other.sav").c_str(), dir->file("saves/link.sav").c_str()), 0);
    EXPECT_EQ(listGameFiles("saves", ".sav"), std::vector<std::string>{"mine.sav"});
    CPlayer player(1.5f, 1.1f, 1.5f, 1.5f, 1.1f, 0.5f, 0.0f, 1.0f, 0.0f);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(level.load(&player, "saves\\link.sav"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(level.currentLevel, 1);
}

// 11. A NUL byte ends a line's content, with a message that says so; the line's numbers
// before it count and the lines after it keep their numbers.
TEST_F(HostileFolderTest, NulByteInALevelLineEndsTheLine)
{
    std::string file = "floor:0:2\n0 0 0 0 0 8 8 0 8 8 0 0";
    file += '\0';
    file += " and text the loader never sees\n";
    file += "0 0 8 0 0 9 8 0 9 8 0 8\nbox:0:1\n1 2\n";
    dir->write("maps/level01.s3d", file);
    CLevel level;
    testing::internal::CaptureStderr();
    level.loadLevels();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("maps\\level01.s3d:2: NUL byte"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("longer than 98"), std::string::npos) << messages;
    // The short box record is reported on its own line, 5.
    EXPECT_NE(messages.find("maps\\level01.s3d:5: \"box\" record has 2 of 3 numbers"), std::string::npos) << messages;
    int floors = 0;
    for (const CObject* o : level.objects) floors += o->kind == KIND_FLOOR;
    EXPECT_EQ(floors, 2);
}
