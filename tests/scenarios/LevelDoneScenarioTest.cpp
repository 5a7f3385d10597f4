// Solved levels in a running game: a door that opens only for its solved level when the
// player comes near, closes when the player leaves, sounds once each way and blocks while shut;
// and after the last level one banner with one autosave.
#include <GL/gl.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "Door.h"
#include "GameState.h"
#include "Hud.h"
#include "OptionsScreen.h"
#include "ScenarioFixture.h"

namespace {

const std::string LEVEL_DONE = "play levelDone from 0";
const std::string DOOR = "play mydoor from 0";

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class LevelDoneScenarioTest : public ScenarioTest {};

// Level 1 has no crates and is solved in the first frame. Its door stands four units ahead,
// the door of level 2 twelve units ahead; both leaves lie across the player's way.
TEST_F(LevelDoneScenarioTest, DoorOpensForItsSolvedLevelAndBlocksWhileShut) {
    writeLevel(1, std::string(PLAYER_LOOKING_NORTH) + "door:0:1\n-0.5 0 -4 0 90\n");
    writeLevel(2, "box:0:1\n19.5 0 19.5\ndoor:0:1\n-0.5 0 -12 0 90\n");
    startGame();
    CDoor* door1 = objectOfKind<CDoor>(KIND_DOOR, 1);
    CDoor* door2 = objectOfKind<CDoor>(KIND_DOOR, 2);
    ASSERT_TRUE(door1 && door2);

    driver->frame();
    EXPECT_EQ(level().currentLevel, 2);
    EXPECT_TRUE(door1->satisfied);
    EXPECT_FALSE(door2->satisfied);
    EXPECT_FLOAT_EQ(door1->leafAngle, 0.0f) << "the player is not near it yet";
    EXPECT_EQ(worldSounds(), std::vector<std::string>{LEVEL_DONE});

    // Walk ahead: the door opens as the player enters its zone and lets the player through.
    driver->hold(HELD_KEY_W, true);
    ASSERT_TRUE(framesUntil([&] { return door1->opening; }, 30));
    EXPECT_GT(player().eye->z, -1.5f) << "opens on entering the zone, one unit before its box";
    ASSERT_TRUE(framesUntil([&] { return player().eye->z < -5.0f; }, 100)) << "held up by the open door";
    EXPECT_FLOAT_EQ(door1->leafAngle, 90.0f);
    EXPECT_EQ(worldSounds(), (std::vector<std::string>{LEVEL_DONE, DOOR}));

    // Past the zone the door closes behind the player; the next level's door stops the player.
    driver->frames(80);
    // Held at the leaf's box; the walk of the frame's idle step may carry it one step in.
    EXPECT_NEAR(player().eye->z, -12.0f + door2->halfZ, 0.2f) << "the shut door of level 2 blocks";
    EXPECT_FLOAT_EQ(door2->leafAngle, 0.0f);
    EXPECT_FALSE(door2->opening);
    EXPECT_FLOAT_EQ(door1->leafAngle, 0.0f);
    EXPECT_FALSE(door1->closing);
    EXPECT_EQ(worldSounds(), (std::vector<std::string>{LEVEL_DONE, DOOR, DOOR}));
    driver->hold(HELD_KEY_W, false);

    // Back again to the first door: it opens once more for the player coming back.
    driver->hold(HELD_KEY_S, true);
    ASSERT_TRUE(framesUntil([&] { return door1->opening; }, 40));
    driver->hold(HELD_KEY_S, false);
    driver->frames(30);
    EXPECT_FLOAT_EQ(door1->leafAngle, 90.0f);
    EXPECT_EQ(worldSounds(), (std::vector<std::string>{LEVEL_DONE, DOOR, DOOR, DOOR}));
}

// One level without crates: solved at once. The banner runs once and the autosave is
// written once, at its end; no level-done sound follows the last level.
// After the last level the finish panel shows a stopped clock and the moves of each level,
// which a save file does not hold: neither the autosave nor F8 writes a save of a finished
// game (loading one would start the clock again and let the result into the list twice).
TEST_F(LevelDoneScenarioTest, AfterTheLastLevelNoSaveIsWritten) {
    writeLevel(1, PLAYER_LOOKING_NORTH);
    startGame();
    const std::string autosave = folder.file("saves/autosave.sav");
    ASSERT_TRUE(level().optionsScreen->autosave);

    for (int frame = 1; frame <= 45; ++frame) {
        driver->frame();
        ASSERT_FALSE(fileExists(autosave)) << "frame " << frame;
        ASSERT_EQ(level().currentLevel, 2) << "frame " << frame;
    }
    EXPECT_TRUE(worldSounds().empty()) << "solving the last level plays no level-done sound";
    EXPECT_FALSE(level().levelDone) << "the banner does not start again";
    EXPECT_EQ(level().doneCountdown, 10);

    // A quick save after the end is refused with its reason, and the player's file stays.
    folder.write("saves/autosave.sav", "the player's own\n");
    driver->key(GAME_KEY_F8);
    EXPECT_EQ(level().hud->message.current(),
              "Quick save failed: the game is finished: there is nothing left to save");
    driver->frames(30);
    std::ifstream in(autosave);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "the player's own");
    EXPECT_FALSE(level().levelDone);
}

}  // namespace
