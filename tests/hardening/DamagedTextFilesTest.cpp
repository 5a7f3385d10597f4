// Save games and high-score lists with values that the game cannot use: each bad value is
// reported on stderr with the file and line, the world stays usable (a frame of play runs
// on it without overflowing a counter), and nothing outside the saved objects moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../level/LevelTestSupport.h"
#include "GameState.h"
#include "HighScoreScreen.h"
#include "Player.h"

namespace {

// Objects 0 floor, 1 crate, 2 fridge, 3 wall.
const char* const WORLD =
    "player:0:1\n1 1.1 2 1 1.1 1 0 1 0\n"
    "floor:0:1\n0 0 0 0 0 4 4 0 4 4 0 0\n"
    "box:0:1\n1 0 3\n"
    "fridge:0:1\n3 0 3 90\n"
    "wall:0:1\n0 0 5 4 0 5 4 2 5 0 2 5\n";

class DamagedSaveTest : public LevelFolderTest {
protected:
    CPlayer* player = nullptr;

    void SetUp() override {
        LevelFolderTest::SetUp();
        dir->makeFolder("saves");
        writeLevel(1, WORLD);
        level->newGame();
        ASSERT_EQ(level->objects.size(), 4u);
        player = new CPlayer(1, 1.1f, 2, 1, 1.1f, 1, 0, 1, 0);
    }
    void TearDown() override {
        delete player;
        LevelFolderTest::TearDown();
    }
};

}  // namespace

TEST_F(DamagedSaveTest, UnusableValuesAreReportedAndHeldInRange) {
    const std::string head = "10 3\n1 1.1 2 1 1.1 1 0 1 0\n1\n";
    struct Case {
        const char* name;
        std::string text;
        int moves, currentLevel;
        float eyeX;           // 7 where the eye of the save is refused, 10000 where it is held
        const char* message;  // follows "saves\bad.sav:<line>: "
    } cases[] = {
        {"moves beyond any counter", "0 2147483647\n1 1.1 2 1 1.1 1 0 1 0\n1\n", 999999999, 1, 1,
         ":1: move count out of range, 999999999 used"},
        {"negative moves", "0 -4\n1 1.1 2 1 1.1 1 0 1 0\n1\n", 0, 1, 1, ":1: move count out of range, 0 used"},
        // Held to the file format's range, then to this one-level world: no save can claim a
        // finished game in a world it does not fit.
        {"level at the int limit", "0 3\n1 1.1 2 1 1.1 1 0 1 0\n2147483647\n", 3, 1, 1,
         ":3: level out of range, level 100 used"},
        {"level past the long limit", "0 3\n1 1.1 2 1 1.1 1 0 1 0\n99999999999999999999\n", 3, 1, 1,
         ":3: level out of range"},
        {"level past the world", "0 3\n1 1.1 2 1 1.1 1 0 1 0\n3\n", 3, 1, 1,
         ": level 3 is past the last level of this world, level 1 used"},
        {"level zero", "0 3\n1 1.1 2 1 1.1 1 0 1 0\n0\n", 3, 1, 1, ":3: level out of range, level 1 used"},
        {"eye not a number", "0 3\nnan 1.1 2 1 1.1 1 0 1 0\n1\n", 3, 1, 7, ":2: camera value 1 is not a usable number"},
        {"eye beyond a float", "0 3\n1e99 1.1 2 1 1.1 1 0 1 0\n1\n", 3, 1, 10000,
         ":2: camera value 1 is outside the world, held to 10000"},
        {"index that wraps to a crate", head + "4294967297 1 3 0 3\n", 3, 1, 1, ":4: no object 4294967297"},
        {"crate at infinity", head + "1 1 inf 0 3\n", 3, 1, 1,
         ":4: object 1 has a position that is not a usable number, skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *player->eye = CVector(7, 1.1f, 2);
        level->objects[1]->pts[0][0] = 1;
        level->moveCount = 0;
        dir->write("saves/bad.sav", c.text);
        testing::internal::CaptureStderr();
        level->load(player, "saves\\bad.sav");
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find(std::string("saves\\bad.sav") + c.message), std::string::npos) << messages;
        EXPECT_EQ(level->moveCount, c.moves);
        EXPECT_EQ(level->currentLevel, c.currentLevel);
        EXPECT_FLOAT_EQ(player->eye->x, c.eyeX);
        EXPECT_FLOAT_EQ(level->objects[1]->pts[0][0], 1.0f);  // no case may move the crate
        // A frame of play on the loaded world: counters stay in range (the sanitizer build
        // stops on an overflow here).
        level->update(player, STATE_PLAYING);
        EXPECT_GE(level->currentLevel, 1);
        EXPECT_GE(level->moveCount, 0);
        level->levelDone = false;
    }
}

TEST(DamagedHighScoreList, BadLinesAreReportedWithTheirLineNumber) {
    TempDir dir(true);
    dir.write("hs.lst", "Ann:3:40:125\n:::\n" + std::string(150, 'x') + ":1:2:3\nBob:1:2:3\n");
    testing::internal::CaptureStderr();
    CHighScoreScreen screen(-1, -1, -1);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("hs.lst:2: line without a name skipped"), std::string::npos) << messages;
    EXPECT_NE(messages.find("hs.lst:3: overlong line shortened"), std::string::npos) << messages;
    ASSERT_EQ(screen.entries.size(), 3u);
    EXPECT_EQ(screen.entries[0].name, "Ann");
    EXPECT_EQ(screen.entries[2].name, "Bob");
}
