// A game on a one-push room, played through the input door in step movement: the room is
// solved with two taps of W, which leaves its replay in replays/.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "../scenarios/ScenarioFixture.h"
#include "GameRun.h"
#include "LevelSelectScreen.h"
#include "ReplayStore.h"
#include "StepMover.h"

// A closed room x 0..4, z 0..6, the player at (1.5, 5.5) looking north at a crate on (1, 3),
// with a fridge open south on (1, 2): a step and one push north solve it.
const std::string ONE_PUSH_ROOM =
    "floor:0:1\n0 0 0 0 0 6 4 0 6 4 0 0\n"
    "wall:0:4\n0 0 0 4 0 0 4 2 0 0 2 0\n4 0 6 0 0 6 0 2 6 4 2 6\n"
    "0 0 6 0 0 0 0 2 0 0 2 6\n4 0 0 4 0 6 4 2 6 4 2 0\n"
    "player:0:1\n1.5 1.1 5.5 1.5 -1.4 2.5 0 1 0\n"
    "box:0:1\n1 0 3\nfridge:0:1\n1.5 0.79 2.5 0\n";
// A second level far away, so that solving the first does not end the game.
const std::string FAR_LEVEL = "box:0:1\n50 0 50\nfridge:0:1\n50.5 0.79 52.5 0\n";
const char* const REPLAY_FILE = "replays/level01.rpl";

inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ReplayGameTest : public ScenarioTest {
protected:
    void writeRooms()
    {
        writeLevel(1, ONE_PUSH_ROOM);
        writeLevel(2, FAR_LEVEL);
    }

    // A tap through the door, then frames until the step (or push) it started has ended.
    void tap(char key)
    {
        driver->key(static_cast<unsigned char>(key));
        framesUntil([&] { return !theGame->stepMover.busy(); }, 100);
    }

    // A new game on the rooms, the first solved by taps; a few frames after it.
    void solveFirstRoom()
    {
        writeRooms();
        startGame();
        driver->useSteps(true);
        driver->frames(2);
        for (int i = 0; i < 4 && level().currentLevel == 1; ++i) {
            tap('w');
            framesUntil([&] { return level().currentLevel == 2; }, 60);
        }
        ASSERT_EQ(level().currentLevel, 2) << "the room was never solved";
        driver->frames(3);
    }

    SReplay readKept()
    {
        SReplay replay;
        std::string reason;
        EXPECT_TRUE(readReplayFile(REPLAY_FILE, replay, reason)) << reason;
        return replay;
    }
};
