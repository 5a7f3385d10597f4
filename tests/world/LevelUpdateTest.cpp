// The world update: collisions in list order against the corrected eye, pushes counted as
// moves, and the solving of the current level in play only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Door.h"
#include "DoriZor.h"
#include "Fridge.h"
#include "GLTestContext.h"
#include "GameState.h"
#include "Level.h"
#include "Player.h"
#include "RecordingSound.h"
#include "TempDir.h"
#include "WorldTestCamera.h"

namespace {

const std::string LEVEL_DONE_SOUND = "play levelDone from 0";

// An object that reports a fixed correction and remembers the eye it was asked about, to show
// the order and the input of the collision tests.
class ProbeObject : public CObject {
public:
    std::vector<std::vector<float>> seen;
    bool hits;

    ProbeObject(int objectKind, bool hits, float bx, float by, float bz) : hits(hits) {
        kind = objectKind;
        pushBack[0] = bx;
        pushBack[1] = by;
        pushBack[2] = bz;
    }
    bool collide(float* eye, float) override {
        seen.push_back({eye[0], eye[1], eye[2]});
        return hits;
    }
};

class LevelUpdateTest : public GLContextTest {
protected:
    TempDir folder{true};  // the world's constructor looks for textures in the working folder
    RecordingSoundService sound;
    CLevel* level = nullptr;
    CPlayer player{0.0f, 1.1f, 0.0f, 0.0f, 1.1f, -10.0f, 0.0f, 1.0f, 0.0f};

    void SetUp() override {
        GLContextTest::SetUp();
        level = new CLevel();
        placeCamera(player);
        sound.commands.clear();
    }
    void TearDown() override {
        delete level;
        GLContextTest::TearDown();
    }

    // A crate far from the player, in or out of its fridge.
    CDoriZor* addCrate(int stage, bool inPlace) {
        CDoriZor* crate = new CDoriZor(50.0f, 0.0f, 50.0f + level->objects.size() * 3.0f, -1, stage);
        crate->satisfied = inPlace;
        level->objects.push_back(crate);
        return crate;
    }
    CDoor* addDoor(int stage) {
        CDoor* door = new CDoor(-50.0f, 0.0f, -50.0f - level->objects.size() * 10.0f, 0.0f, 90.0f, -1, stage);
        level->objects.push_back(door);
        return door;
    }
};

struct SolveCase {
    const char* name;
    int state;
    int levelCount;
    int currentLevel;
    bool level1Done, level2Done;  // crates of level 1 and 2 in their fridges
    int expectedLevel;
    bool expectedDone;
    bool expectedSound;
    bool expectedDoor1Open, expectedDoor2Open;
};

TEST_F(LevelUpdateTest, CurrentLevelIsSolvedOnlyInPlayWhenAllItsCratesAreInPlace) {
    const SolveCase cases[] = {
        {"first of two solved", STATE_PLAYING, 2, 1, true, false, 2, true, true, true, false},
        {"first of two not yet", STATE_PLAYING, 2, 1, false, true, 1, false, false, false, false},
        {"last level solved: no sound", STATE_PLAYING, 2, 2, true, true, 3, true, false, false, true},
        {"past the last level: nothing more is solved", STATE_PLAYING, 2, 3, true, true, 3, false, false, false, false},
        {"start menu", STATE_START_MENU, 2, 1, true, false, 1, false, false, false, false},
        {"in-game menu", STATE_GAME_MENU, 2, 1, true, false, 1, false, false, false, false},
        {"name entry", STATE_ENTER_NAME, 2, 2, true, true, 2, false, false, false, false},
        {"save screen", STATE_SAVE, 2, 1, true, false, 1, false, false, false, false},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (CObject* o : level->objects)
            delete o;
        level->objects.clear();
        sound.commands.clear();
        level->levelCount = c.levelCount;
        level->currentLevel = c.currentLevel;
        level->levelDone = false;
        addCrate(1, c.level1Done);
        addCrate(1, c.level1Done);
        addCrate(2, c.level2Done);
        CDoor* door1 = addDoor(1);
        CDoor* door2 = addDoor(2);

        level->update(&player, c.state);

        EXPECT_EQ(level->currentLevel, c.expectedLevel);
        EXPECT_EQ(level->levelDone, c.expectedDone);
        EXPECT_EQ(sound.commands, c.expectedSound ? std::vector<std::string>{LEVEL_DONE_SOUND}
                                                  : std::vector<std::string>{});
        EXPECT_EQ(door1->satisfied, c.expectedDoor1Open);
        EXPECT_EQ(door2->satisfied, c.expectedDoor2Open);
    }
}

TEST_F(LevelUpdateTest, LevelWithoutCratesIsSolvedAtOnce) {
    level->levelCount = 3;
    level->currentLevel = 2;
    addCrate(1, false);  // an unfinished earlier level does not hold up the current one
    addCrate(3, false);
    level->update(&player, STATE_PLAYING);
    EXPECT_EQ(level->currentLevel, 3);
    EXPECT_TRUE(level->levelDone);
    level->levelDone = false;
    level->update(&player, STATE_PLAYING);
    EXPECT_EQ(level->currentLevel, 3) << "level 3 still has a crate to bring in";
}

TEST_F(LevelUpdateTest, EveryHitCorrectsTheEyeBeforeTheNextObjectIsTested) {
    ProbeObject* first = new ProbeObject(KIND_WALL, true, 0.5f, 0.0f, 0.0f);
    ProbeObject* missed = new ProbeObject(KIND_FLOOR, false, 9.0f, 9.0f, 9.0f);
    ProbeObject* second = new ProbeObject(KIND_FRIDGE, true, 0.0f, 0.25f, -1.0f);
    ProbeObject* last = new ProbeObject(KIND_STATIC, false, 0.0f, 0.0f, 0.0f);
    ProbeObject* bulb = new ProbeObject(KIND_BULB, true, 5.0f, 5.0f, 5.0f);
    ProbeObject* screen = new ProbeObject(KIND_SCREEN, true, 5.0f, 5.0f, 5.0f);
    level->objects = {first, missed, second, bulb, screen, last};

    level->update(&player, STATE_GAME_MENU);

    using Eye = std::vector<float>;
    EXPECT_EQ(first->seen, (std::vector<Eye>{{0.0f, 1.1f, 0.0f}}));
    EXPECT_EQ(missed->seen, (std::vector<Eye>{{0.5f, 1.1f, 0.0f}}));
    EXPECT_EQ(second->seen, (std::vector<Eye>{{0.5f, 1.1f, 0.0f}}));
    EXPECT_EQ(last->seen, (std::vector<Eye>{{0.5f, 1.35f, -1.0f}}));
    EXPECT_TRUE(bulb->seen.empty()) << "light bulbs are not solid";
    EXPECT_TRUE(screen->seen.empty()) << "screens are not solid";
    EXPECT_FLOAT_EQ(player.eye->x, 0.5f);
    EXPECT_FLOAT_EQ(player.eye->y, 1.35f);
    EXPECT_FLOAT_EQ(player.eye->z, -1.0f);
    // The look-at point moves with the eye.
    EXPECT_FLOAT_EQ(player.centre->x, 0.5f);
    EXPECT_FLOAT_EQ(player.centre->y, 1.35f);
    EXPECT_FLOAT_EQ(player.centre->z, -11.0f);
    EXPECT_FALSE(level->levelDone);
}

// A player walking forward into a crate it faces pushes it once; while the crate moves, and once it
// is in place, the player is still held off but no further move counts.
TEST_F(LevelUpdateTest, OnlyAcceptedPushesCountAsMoves) {
    // Crate centre at (0, 0.6, -1.2); the eye at (0, 1.1, -0.3) is 0.9 into it along z.
    CDoriZor* crate = new CDoriZor(-0.5f, 0.0f, -1.7f, -1, 1);
    level->objects.push_back(crate);
    level->levelCount = 1;
    player.eye->z = -0.3f;
    player.centre->z = -10.3f;
    player.eye->y = 1.0f;
    player.centre->y = -9.0f;
    placeCamera(player);

    level->update(&player, STATE_PLAYING);
    EXPECT_EQ(level->moveCount, 0) << "touching it without walking forward pushes nothing";
    EXPECT_FALSE(crate->moving);

    player.eye->z = -0.3f;
    player.walkedForward = true;
    level->update(&player, STATE_PLAYING);
    EXPECT_EQ(level->moveCount, 1);
    EXPECT_FALSE(player.walkedForward) << "the forward step is used up by the frame's update";
    EXPECT_TRUE(crate->moving);
    EXPECT_NEAR(player.eye->z, -1.2f + 0.95f, 1e-4) << "held off at the crate's half width";

    player.eye->z = -0.3f;
    player.walkedForward = true;
    level->update(&player, STATE_PLAYING);
    EXPECT_EQ(level->moveCount, 1) << "a moving crate is not pushed again";
    EXPECT_NEAR(player.eye->z, -0.25f, 1e-4) << "but still holds the player off";

    crate->moving = false;
    crate->satisfied = true;
    player.eye->z = -0.3f;
    player.walkedForward = true;
    level->update(&player, STATE_GAME_MENU);
    EXPECT_EQ(level->moveCount, 1) << "a crate in place is not pushed again";
    EXPECT_NEAR(player.eye->z, -0.25f, 1e-4);
}

}  // namespace
