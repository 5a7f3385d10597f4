// Files that are far too large, sparse, unreadable or out of range: each is refused from its
// size before a byte is read, held to the world before anything is built from it, merged
// rather than lost, or kept rather than replaced.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../level/LevelTestSupport.h"
#include "BitmapReader.h"
#include "HighScoreFile.h"
#include "LevelNotes.h"
#include "DeadEndWatch.h"
#include "LevelPuzzle.h"
#include "Progress.h"
#include "SafeWrite.h"
#include "SavedGame.h"
#include "Settings.h"
#include "SoundFileCheck.h"
#include "TargaReader.h"
#include "WorldRange.h"

namespace {

const long long GIBIBYTE = 1LL << 30;

// A file of `size` bytes that holds no disk blocks beyond its first bytes.
void writeSparse(const TempDir& dir, const std::string& relative, const std::string& head, long long size) {
    dir.write(relative, head);
    const int fd = open(dir.file(relative).c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double processorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

using FileBoundsTest = LevelFolderTest;

}  // namespace

// A gigabyte of nothing under the name of every file the game reads: each reader refuses it
// from fstat, names it, and costs no time (the old readers skipped it byte by byte for
// twenty seconds, or allocated it whole).
TEST_F(FileBoundsTest, SparseGigabyteFilesAreRefusedFromTheirSize) {
    struct Case {
        const char* file;
        std::string head;
        std::function<bool()> refused;
    };
    const std::string bitmapHead = std::string("BM") + std::string(12, '\0') + std::string("\x28\0\0\0", 4);
    const std::string waveHead = std::string("RIFF\xff\xff\xff\x7fWAVE", 12);
    const std::vector<Case> cases = {
        {"hs.lst", "Ann:1:2:3\n",
         [] {
             std::vector<HighScoreEntry> entries;
             std::string problem;
             return readHighScoreFile(entries, problem) == HighScoreRead::UNREADABLE && entries.empty() &&
                    problem.find("larger than") != std::string::npos;
         }},
        {"saves/big.sav", "0 1\n",
         [this] {
             SavedGame saved;
             std::string reason;
             return !level->readSave("saves\\big.sav", saved, &reason) &&
                    reason.find(std::strerror(EFBIG)) != std::string::npos;
         }},
        {"maps/level01.s3d", "box:0:1\n1 0 1\n",
         [] {
             int count = -1;
             std::string reason;
             return !CLevel::levelFilesReadable(&count, &reason) && reason.find("too large") != std::string::npos;
         }},
        {"maps/level02.s3d", "// Cold Crates level 2: Notes\n",
         [] {
             SLevelNotes notes;
             return !readLevelNotes(2, notes);
         }},
        {"progress.lst", "reached:2\n",
         [] {
             CProgress progress;
             progress.read();
             return progress.unreadable && progress.reached == 1;
         }},
        {"settings.cfg", "music_volume = 5\n",
         [] {
             GameSettings settings;
             readSettings("settings.cfg", settings);
             return settings.musicVolume == GameSettings().musicVolume;
         }},
        {"textures/big.bmp", bitmapHead,
         [] {
             DecodedImage image;
             std::string message;
             return !readBitmapFile("textures/big.bmp", image, message);
         }},
        {"textures/big.tga", std::string("\0\0\2", 3),
         [] {
             DecodedImage image;
             std::string error;
             return !readTargaFile("textures/big.tga", image, error);
         }},
        {"sounds/big.wav", waveHead, [] { return !soundFileUsable("sounds/big.wav", true); }},
        {"sounds/big.mp3", "ID3", [] { return !soundFileUsable("sounds/big.mp3", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeSparse(*dir, c.file, c.head, GIBIBYTE);
        testing::internal::CaptureStderr();
        const double before = processorSeconds();
        EXPECT_TRUE(c.refused());
        const double spent = processorSeconds() - before;
        // Game paths are named as the game writes them, with either separator.
        std::string messages = testing::internal::GetCapturedStderr();
        std::replace(messages.begin(), messages.end(), '\\', '/');
        EXPECT_NE(messages.find(std::string("not reading \"") + c.file + "\": 1073741824 bytes"), std::string::npos)
            << messages;
        // Not a timing target: a reader that read the file at all would take many seconds.
        EXPECT_LT(spent, 1.0);
        std::remove(dir->file(c.file).c_str());
    }
}

// A floor quad from -1.5e9 to 1.5e9 overflowed the puzzle grid's width and aborted New Game.
// Every place of a level record is held to the world's range as the file is read, with a
// message, and the grid of a world that large is not built.
TEST_F(FileBoundsTest, LevelPlacesAreHeldToTheWorldBeforeAnyGridIsBuilt) {
    writeLevel(1,
               "player:0:1\n1 1.1 2 1 1.1 1 0 1 0\n"
               "floor:0:1\n-1500000000 0 -1500000000 -1500000000 0 1500000000 1500000000 0 1500000000 "
               "1500000000 0 -1500000000\n"
               "box:0:1\n1e30 0 1\nfridge:0:1\n3 0 -1e30 4e9\ndoor:0:1\n0 0 0 0 7e12\n");
    testing::internal::CaptureStderr();
    level->newGame();
    const std::string messages = testing::internal::GetCapturedStderr();
    for (const char* keyword : {"floor", "box", "fridge", "door"})
        EXPECT_NE(messages.find(std::string("\"") + keyword + "\" record reaches outside the world, held to its edge"),
                  std::string::npos)
            << keyword << "\n" << messages;
    for (const CObject* o : level->objects)
        for (int axis = 0; axis < 3; ++axis)
            for (int k = 0; k < 4; ++k) {
                EXPECT_LE(o->pts[axis][k], 2 * WORLD_LIMIT);
                EXPECT_GE(o->pts[axis][k], -2 * WORLD_LIMIT);
            }
    EXPECT_FALSE(level->currentLevelIsDeadEnd());
    CPushPuzzle puzzle;
    SPuzzleState state;
    EXPECT_FALSE(buildLevelPuzzle(*level, 1, puzzle, state)) << "a floor 20000 units wide is not checked";
}

// The grid is built once for a level and kept while crates move: a push only changes the
// state. Ten thousand overlapping quads of 500 x 500 still give the one floor they cover.
TEST_F(FileBoundsTest, TheDeadEndGridIsBuiltOncePerLevelAndCostsOneStepPerCell) {
    std::string floors = "floor:0:10000\n";
    for (int i = 0; i < 10000; ++i) floors += "0 0 0 0 0 500 500 0 500 500 0 0\n";
    writeLevel(1, "player:0:1\n1.5 1.1 2.5 1.5 1.1 1.5 0 1 0\n" + floors +
                      "box:0:1\n2 0 2\nfridge:0:1\n6.5 0 6.5 0\n");
    testing::internal::CaptureStderr();
    level->newGame();
    testing::internal::GetCapturedStderr();
    CPushPuzzle puzzle;
    SPuzzleState state;
    ASSERT_TRUE(buildLevelPuzzle(*level, 1, puzzle, state));
    EXPECT_EQ(puzzle.width, 500);
    EXPECT_EQ(puzzle.height, 500);
    int floorCells = 0;
    for (uint8_t cell : puzzle.floor) floorCells += cell;
    EXPECT_EQ(floorCells, 500 * 500);
    ASSERT_EQ(state.crates.size(), 1u);

    CDeadEndWatch watch;
    watch.check(*level);
    CObject* crate = ofKind(KIND_BOX)[0];
    for (int step = 0; step < 5; ++step) {
        crate->pos[0] += 1.0f;
        crate->pts[0][0] += 1.0f;
        watch.check(*level);
    }
    EXPECT_EQ(watch.gridBuilds, 1) << "a push must not build the grid again";
    level->currentLevel = 2;
    watch.check(*level);
    EXPECT_EQ(watch.gridBuilds, 2) << "another level has a grid of its own";
}

// Two running copies: each re-reads progress.lst under its lock and merges before writing,
// so neither loses the other's best results or the furthest level reached.
TEST_F(FileBoundsTest, TwoCopiesMergeTheirProgress) {
    CProgress first, second;
    first.read();
    second.read();
    first.levelSolved(2, 10, 40, 5, 30);
    first.levelSolved(1, 9, 30, 5, 25);
    ASSERT_TRUE(first.write());
    second.levelSolved(1, 12, 20, 5, 12);
    second.levelSolved(2, 10, 50, 5, 21);
    ASSERT_TRUE(second.write());

    CProgress both;
    both.read();
    EXPECT_EQ(both.reached, 3);
    ASSERT_EQ(both.bests.count(1), 1u);
    ASSERT_EQ(both.bests.count(2), 1u);
    EXPECT_EQ(both.bests[1].moves, 9) << "the better moves of either copy";
    EXPECT_EQ(both.bests[1].steps, 25) << "the cells walked go with the fewest pushes";
    EXPECT_EQ(both.bests[1].seconds, 20) << "the better time of either copy";
    EXPECT_EQ(both.bests[2].moves, 10) << "the level solved first by the other copy is kept";
    EXPECT_EQ(both.bests[2].steps, 21) << "equal pushes: the fewer cells walked";
    EXPECT_EQ(both.bests[2].seconds, 40);
}

// A file that is there but cannot be read (no read permission, or too large to read) is
// never replaced: what it holds is not known.
TEST_F(FileBoundsTest, FilesThatCannotBeReadAreNeverReplaced) {
    struct Case {
        const char* file;
        std::function<bool()> write;
    };
    const std::vector<Case> cases = {
        {"progress.lst",
         [] {
             CProgress progress;
             progress.read();
             progress.levelSolved(1, 5, 5, 3);
             return progress.write();
         }},
        {"settings.cfg", [] { return writeSettings("settings.cfg", GameSettings()); }},
        {"saves/own.sav", [] { return writeFileAtomically("saves\\own.sav", "new\n"); }},
        {"hs.lst", [] { return writeFileAtomically("hs.lst", "Bo:1:2:3\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dir->write(c.file, "the player's own\n");
        ASSERT_EQ(chmod(dir->file(c.file).c_str(), 0200), 0);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.write());
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find("cannot be read"), std::string::npos) << messages;
        ASSERT_EQ(chmod(dir->file(c.file).c_str(), 0644), 0);
        EXPECT_EQ(readFile(dir->file(c.file)), "the player's own\n");
    }
    for (const char* file : {"progress.lst", "settings.cfg"}) {
        SCOPED_TRACE(std::string(file) + " too large to read");
        writeSparse(*dir, file, "the player's own\n", GIBIBYTE);
        testing::internal::CaptureStderr();
        const bool written = cases[std::string(file) == "progress.lst" ? 0 : 1].write();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(written);
        struct stat info;
        ASSERT_EQ(stat(dir->file(file).c_str(), &info), 0);
        EXPECT_EQ(info.st_size, GIBIBYTE);
    }
}
