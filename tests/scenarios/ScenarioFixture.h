// A running game on small level files written by the test: the levels go into a temporary
// working folder, the game is started from its start menu through the real key dispatch, and
// frames are driven one at a time. The sounds of the world are recorded in order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameDriver.h"
#include "GLTestContext.h"
#include "Game.h"
#include "Level.h"
#include "Player.h"
#include "RecordingSound.h"
#include "StartMenu.h"
#include "TempDir.h"

class ScenarioTest : public GLContextTest {
protected:
    TempDir folder{true};
    RecordingSoundService sound;
    std::unique_ptr<FrameDriver> driver;  // after sound: the game is gone before the recorder

    void writeLevel(int number, const std::string& content) {
        char name[32];
        snprintf(name, sizeof name, "maps/level%02d.s3d", number);
        folder.write(name, content);
    }

    // Starts a new game from the start menu once its entries have faded in.
    void startGame() {
        folder.makeFolder("saves");
        driver.reset(new FrameDriver());
        for (int i = 0; i < 2000 && !theGame->level->startMenu->menuActive; ++i)
            driver->frame();
        ASSERT_TRUE(theGame->level->startMenu->menuActive) << "start menu never became active";
        driver->key('\r');
        ASSERT_EQ(theGame->state, STATE_PLAYING);
        sound.clear();
    }

    CLevel& level() { return *theGame->level; }
    CPlayer& player() { return *theGame->player; }

    // Runs frames until the condition holds; false when it did not within the limit.
    template <typename Condition>
    bool framesUntil(Condition condition, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            driver->frame();
        }
        return condition();
    }

    // The world's own sound cues, in the order sent (music and alias commands left out).
    std::vector<std::string> worldSounds() const {
        static const char* const cues[] = {"play pushBox from 0", "play inFridge from 0",
                                           "play levelDone from 0", "play mydoor from 0"};
        std::vector<std::string> result;
        for (const std::string& c : sound.commands)
            for (const char* cue : cues)
                if (c == cue)
                    result.push_back(c);
        return result;
    }

    template <typename T>
    T* objectOfKind(int kind, int stage, int nth = 0) {
        for (CObject* o : level().objects)
            if (o->kind == kind && o->stage == stage && nth-- == 0)
                return static_cast<T*>(o);
        return nullptr;
    }
};

// The player looks down the -z axis at 45 degrees, as one does to push a crate.
const char* const PLAYER_LOOKING_NORTH = "player:0:1\n0 1.1 0 0 -8.9 -10 0 1 0\n";
