// Save games: the file written line by line, reading it back, and the files that must not
// break or bend the world.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../level/LevelTestSupport.h"
#include "Clock.h"
#include "Player.h"

namespace {

// Objects 0 floor, 1 crate, 2 fridge, 3 door, 4 wall, 5 crate, 6 light bulb.
const char* const WORLD =
    "player:0:1\n1 1.1 2 1 1.1 1 0 1 0\n"
    "floor:0:1\n0 0 0 0 0 1 1 0 1 1 0 0\n"
    "box:0:1\n1 0 1\n"
    "fridge:0:1\n3 0 3 90\n"
    "door:0:1\n0 0 0 0 90\n"
    "wall:0:1\n0 0 5 4 0 5 4 2 5 0 2 5\n"
    "box:0:1\n2 0 2\n"
    "light:0:1\n1 2 1 10\n";

// Reads the whole file as raw bytes; a missing file gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A level folder holding WORLD as level 1 and empty levels 2 to 9, a new game on it, and a player
// standing at the level's start.
class SaveGameTest : public LevelFolderTest {
protected:
    CPlayer* player = nullptr;

    void SetUp() override {
        LevelFolderTest::SetUp();
        dir->makeFolder("saves");
        writeLevel(1, WORLD);
        // Levels 2 to 9 hold nothing, so that saves of later levels fit the world.
        for (int n = 2; n <= 9; ++n) writeLevel(n, "// an empty level\n");
        level->newGame();
        // WORLD lists seven objects besides the player line; the order fixes the indices the saves
        // below use.
        ASSERT_EQ(level->objects.size(), 7u);
        const float* s = level->playerStart;
        // Owned by the fixture and deleted in TearDown.
        player = new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
    }
    void TearDown() override {
        delete player;
        LevelFolderTest::TearDown();
    }

    // Saves with the played time fixed at `seconds` (retrying if the clock ticks meanwhile).
    std::string saveWithPlayedTime(int seconds, const char* path) {
        // Save writes the played time as now minus levelStartTime. If the clock ticks between
        // setting the start and saving, 42 would be written as 43, so the save is redone until the
        // second has not changed. For example, with before = 1000 and seconds = 42, the start is
        // 958 and 42.00 is written.
        for (;;) {
            const time_t before = gameTimeNow();
            level->levelStartTime = before - seconds;
            EXPECT_TRUE(level->save(player, path));
            if (gameTimeNow() == before) return readAll(nativeName(path));
        }
    }

    // Saves are named with backslashes. They are turned into slashes only to read the file back
    // from the test.
    static std::string nativeName(const char* path) {
        std::string name(path);
        for (char& c : name)
            if (c == '\\') c = '/';
        return name;
    }

    void setCamera(const float values[9]) {
        // The nine values are eye, centre and up, three coordinates each.
        CVector* v[3] = {player->eye, player->centre, player->up};
        for (int i = 0; i < 3; ++i) *v[i] = CVector(values[3 * i], values[3 * i + 1], values[3 * i + 2]);
    }
};

TEST_F(SaveGameTest, WritesTheFileLineByLine) {
    // The camera is written with two decimals, so 1.234 becomes 1.23.
    const float camera[9] = {1.234f, 1.1f, -2.0f, 1.0f, 1.1f, -3.5f, 0.0f, 1.0f, 0.0f};
    setCamera(camera);
    level->moveCount = 7;
    level->stepCount = 31;
    level->currentLevel = 2;
    // Object 5 is the second crate; it is marked satisfied and its x moved from 2 to 2.5.
    level->objects[5]->satisfied = true;
    level->objects[5]->pts[0][0] = 2.5f;
    // The expected file lists only objects 1, 2, 3 and 5: crates, fridge and door. Floor, wall and
    // light are left out. Each line has index, satisfied flag and the three values named in its
    // header, with six decimals.
    const std::string written = saveWithPlayedTime(42, "saves\\golden.sav");
    // The cells walked ride on a comment line, which readers that do not know it skip.
    EXPECT_EQ(written,
              "// played time and done moves\n"
              "42.00 7\n"
              "// cells walked 31\n"
              "// position of the player\n"
              "1.23 1.10 -2.00 1.00 1.10 -3.50 0.00 1.00 0.00 \n"
              "\n"
              "// player is in level\n"
              "2\n"
              "\n"
              "// save boxes\n"
              "// one box or door: index satisfied pts[0][0] pts[1][0] pts[2][0]\n"
              "1 0 1.000000 0.000000 1.000000\n"
              "2 0 3.000000 0.000000 3.000000\n"
              "3 0 0.000000 0.000000 0.000000\n"
              "5 1 2.500000 0.000000 2.000000\n");
}

TEST_F(SaveGameTest, NewGameWithNoMovesWritesZeroTimeAndMoves) {
    const std::string written = saveWithPlayedTime(0, "saves\\fresh.sav");
    // The seven characters after the first comment line are the time-and-moves line.
    EXPECT_EQ(written.substr(written.find('\n') + 1, 7), "0.00 0\n");
}

TEST_F(SaveGameTest, LoadRestoresWhatSaveWrote) {
    // z = 6.126 is written as 6.13, which is what load gives back (see `rounded`).
    const float camera[9] = {4.0f, 1.1f, 6.126f, 4.5f, 1.0f, 5.0f, 0.0f, 1.0f, 0.0f};
    setCamera(camera);
    level->moveCount = 13;
    level->stepCount = 58;
    level->currentLevel = 2;
    CObject* crate = level->objects[5];
    crate->pts[0][0] = 3.0f;
    crate->pts[1][0] = 0.4f;
    crate->pts[2][0] = 3.0f;
    crate->satisfied = true;
    level->objects[2]->satisfied = true;
    level->objects[3]->satisfied = true;
    saveWithPlayedTime(125, "saves\\round.sav");

    // The game is reset before loading, so every checked value must come from the file.
    level->newGame();
    CPlayer fresh(0, 0, 0, 0, 0, -1, 0, 1, 0);
    // `now` is taken before the load, so the start time should be now minus 125. The 1-second
    // tolerance allows a clock tick during the load.
    const time_t now = gameTimeNow();
    EXPECT_TRUE(level->load(&fresh, "saves\\round.sav"));
    EXPECT_EQ(level->moveCount, 13);
    EXPECT_EQ(level->stepCount, 58);
    EXPECT_EQ(level->currentLevel, 2);
    EXPECT_NEAR(static_cast<double>(now - level->levelStartTime), 125.0, 1.0);
    const float rounded[9] = {4.0f, 1.1f, 6.13f, 4.5f, 1.0f, 5.0f, 0.0f, 1.0f, 0.0f};
    const CVector* v[3] = {fresh.eye, fresh.centre, fresh.up};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(v[i]->x, rounded[3 * i]);
        EXPECT_FLOAT_EQ(v[i]->y, rounded[3 * i + 1]);
        EXPECT_FLOAT_EQ(v[i]->z, rounded[3 * i + 2]);
    }
    const CObject* loaded = level->objects[5];
    EXPECT_TRUE(loaded->satisfied);
    EXPECT_FLOAT_EQ(loaded->pts[1][0], 0.4f);
    EXPECT_FLOAT_EQ(loaded->pos[0], 3.5f);  // the crate's centre follows its corner
    EXPECT_FLOAT_EQ(loaded->pos[1], 1.0f);
    EXPECT_FLOAT_EQ(loaded->pos[2], 3.5f);
    EXPECT_TRUE(level->objects[2]->satisfied);
    EXPECT_FLOAT_EQ(level->objects[2]->pos[0], 3.0f);  // a fridge's centre is its corner
    EXPECT_TRUE(level->objects[3]->satisfied);
    // Crate 1 was saved unsatisfied and stays so.
    EXPECT_FALSE(level->objects[1]->satisfied);
}

TEST_F(SaveGameTest, ExtraCommentsAndBlankLinesLoadTheSame) {
    // Comment lines and blank lines are scattered around the data lines. The lines that count are
    // "10 4", the camera line, the level "3" and object 1.
    dir->write("saves/commented.sav",
               "\n// a comment\n10 4\n\n// another\n 1 2 3 this line starts with a space\n"
               "1 1.1 2 1 1.1 1 0 1 0\n//\n3\n\n1 1 5.000000 0.000000 5.000000\n// end\n\n");
    // Set beforehand, so 0 afterwards shows that load resets the cells walked rather than leaving
    // the old count.
    level->stepCount = 9;
    EXPECT_TRUE(level->load(player, "saves\\commented.sav"));
    EXPECT_EQ(level->moveCount, 4);
    EXPECT_EQ(level->stepCount, 0) << "a save without cells walked counts them from nothing";
    EXPECT_EQ(level->currentLevel, 3);
    EXPECT_TRUE(level->objects[1]->satisfied);
    EXPECT_FLOAT_EQ(level->objects[1]->pts[0][0], 5.0f);
}

// A game begun in the level list says so on a comment line that older readers skip; loading
// a save sets the flag either way, so that neither such a game nor a game loaded over one
// enters the high scores wrongly.
TEST_F(SaveGameTest, TheLevelListStartGoesThroughTheSave) {
    struct Case {
        bool savedFromList;
        bool worldFromList;  // the game the save is loaded into
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved from list " << c.savedFromList << ", loaded into "
                                        << c.worldFromList);
        level->newGame();
        level->startedFromList = c.savedFromList;
        level->moveCount = 5;
        const std::string written = saveWithPlayedTime(3, "saves\\list.sav");
        EXPECT_EQ(written.find("// started from the level list\n") != std::string::npos, c.savedFromList);
        if (c.savedFromList) {
            // The list flag's comment must come directly after the cells-walked line and directly
            // before the position comment.
            EXPECT_EQ(written.find("// cells walked 0\n// started from the level list\n// position of the player\n"),
                      written.find("// cells walked"))
                << "written after the cells walked:\n" << written;
        }

        level->newGame();
        level->startedFromList = c.worldFromList;
        ASSERT_TRUE(level->load(player, "saves\\list.sav"));
        // The loaded flag always follows the file, clearing a true flag in the world as well as
        // setting a false one.
        EXPECT_EQ(level->startedFromList, c.savedFromList);
        EXPECT_EQ(level->moveCount, 5);
    }
}

// A file that ends before the level line is no save game: it is refused and changes nothing.
TEST_F(SaveGameTest, FileThatEndsEarlyChangesNothing) {
    // Only the last file reaches the level line. It loads moves 3, level 4 and eye x 7; every
    // other file must leave moves 5, level 9 and eye x 1 as they were.
    struct Case {
        const char* name;
        const char* text;
        bool loaded;
        int moves, currentLevel;
        float eyeX;
    } cases[] = {
        {"empty", "", false, 5, 9, 1.0f},
        {"after the time line", "10 3\n", false, 5, 9, 1.0f},
        {"after the camera line", "10 3\n7 1.1 7 7 1.1 6 0 1 0\n", false, 5, 9, 1.0f},
        {"time line without moves", "10\n", false, 5, 9, 1.0f},
        {"camera line with three values", "10 3\n6 1.5\n", false, 5, 9, 1.0f},
        {"after the level line", "10 3\n7 1.1 7 7 1.1 6 0 1 0\n4\n", true, 3, 4, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float camera[9] = {1, 1.1f, 2, 1, 1.1f, 1, 0, 1, 0};
        setCamera(camera);
        level->moveCount = 5;
        level->currentLevel = 9;
        dir->write("saves/short.sav", c.text);
        std::string reason;
        // Stderr is captured so that messages from refused loads do not clutter the test output.
        testing::internal::CaptureStderr();
        EXPECT_EQ(level->load(player, "saves\\short.sav", &reason), c.loaded);
        testing::internal::GetCapturedStderr();
        // A reason is given exactly when the load is refused.
        EXPECT_EQ(reason.empty(), c.loaded) << reason;
        EXPECT_EQ(level->moveCount, c.moves);
        EXPECT_EQ(level->currentLevel, c.currentLevel);
        EXPECT_FLOAT_EQ(player->eye->x, c.eyeX);
    }
}

// A played time below zero would run the clock backwards: it is held at nothing played.
TEST_F(SaveGameTest, NegativePlayedTimeIsHeldAtZero) {
    // -500 would put the start 500 seconds in the future. Load warns and sets the start to now,
    // which the two checks hold to within one second.
    dir->write("saves/early.sav", "-500 3\n1 1.1 2 1 1.1 1 0 1 0\n1\n");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(level->load(player, "saves\\early.sav"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("played time out of range"), std::string::npos);
    EXPECT_LE(level->levelStartTime, gameTimeNow());
    EXPECT_GE(level->levelStartTime, gameTimeNow() - 1);
}

TEST_F(SaveGameTest, ObjectLinesThatNameNoSavedObjectAreSkipped) {
    struct Case {
        const char* name;
        const char* line;
        const char* message;
    } cases[] = {
        {"index past the end", "7 1 9 9 9\n", "no object 7"},
        {"negative index", "-1 1 9 9 9\n", "no object -1"},
        {"floor tile", "0 1 9 9 9\n", "object 0 is not a crate"},
        {"wall", "4 1 9 9 9\n", "object 4 is not a crate"},
        {"light bulb", "6 1 9 9 9\n", "object 6 is not a crate"},
        {"too few values", "1 1 9\n", "needs five values"},
    };
    // Played time 0, 0 moves, the start camera and level 1; each case adds one bad object line,
    // then a good line for crate 5.
    const std::string head = "0 0\n1 1.1 2 1 1.1 1 0 1 0\n1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level->newGame();
        std::vector<std::vector<float>> before;
        // Snapshots five coordinates of every object, to check that the bad line moved none of
        // them.
        for (const CObject* o : level->objects)
            before.push_back({o->pts[0][0], o->pts[1][0], o->pts[2][0], o->pts[0][1], o->pts[0][2]});
        dir->write("saves/odd.sav", head + c.line + "5 1 8 0 8\n");
        testing::internal::CaptureStderr();
        level->load(player, "saves\\odd.sav");
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        for (size_t i = 0; i < level->objects.size(); ++i) {
            // Crate 5 is changed by the good line, so it is checked separately below.
            if (i == 5) continue;
            const CObject* o = level->objects[i];
            EXPECT_EQ(before[i], (std::vector<float>{o->pts[0][0], o->pts[1][0], o->pts[2][0],
                                                     o->pts[0][1], o->pts[0][2]}))
                << "object " << i;
            EXPECT_FALSE(o->satisfied) << "object " << i;
        }
        // The line after the bad one is still read.
        EXPECT_FLOAT_EQ(level->objects[5]->pts[0][0], 8.0f);
    }
}

TEST_F(SaveGameTest, MissingFileChangesNothing) {
    level->moveCount = 5;
    EXPECT_FALSE(level->load(player, "saves\\none.sav"));
    EXPECT_EQ(level->moveCount, 5);
}

// Every file and folder under root, as sorted relative names, so two listings compare equal only
// if nothing was added or removed.
std::vector<std::string> filesUnder(const std::string& root) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        names.push_back(std::filesystem::relative(entry.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SaveGameTest, FailedSaveReturnsFalseAndLeavesNoFileBehind) {
    // The three cases below cover a missing folder, a target that cannot be replaced and a path
    // that climbs out of the folder.
    dir->makeFolder("saves/busy.sav");  // a folder where the save should go: rename fails
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"folder that does not exist", "nowhere\\game.sav"},
        {"target that cannot be replaced", "saves\\busy.sav"},
        {"path leading out of the game folder", "saves\\..\\..\\escape.sav"},
    };
    // Two ".." steps from saves/ reach the test folder's parent, where escape.sav would land if
    // the path were followed.
    const std::string parent = std::filesystem::path(dir->path()).parent_path().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = filesUnder(dir->path());
        const bool outsideBefore = std::filesystem::exists(parent + "/escape.sav");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(level->save(player, c.path));
        // Every failed save must print something.
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        // No partial or temporary file may remain in the folder after a failed save.
        EXPECT_EQ(filesUnder(dir->path()), before);
        EXPECT_EQ(std::filesystem::exists(parent + "/escape.sav"), outsideBefore);
    }
}

TEST_F(SaveGameTest, SaveReplacesAnEarlierFileWhole) {
    // 5000 bytes is longer than a save, so a file written over in place would keep a tail of x's.
    dir->write("saves/slot.sav", std::string(5000, 'x'));
    level->moveCount = 3;
    EXPECT_TRUE(level->save(player, "saves\\slot.sav"));
    const std::string written = readAll(dir->file("saves/slot.sav"));
    // rfind with position 0 checks that the file begins with this line.
    EXPECT_EQ(written.rfind("// played time and done moves\n", 0), 0u);
    EXPECT_EQ(written.find("xxxx"), std::string::npos);
    EXPECT_EQ(filesUnder(dir->file("saves")), std::vector<std::string>{"slot.sav"});  // no temporary left
}

}  // namespace
