// A real CGame in a hidden window, working in a fresh temporary folder, with its sound recorded.
#pragma once

#include <memory>

#include "FrameDriver.h"
#include "GLTestContext.h"
#include "Game.h"
#include "RecordingSound.h"
#include "TempDir.h"

class GameTest : public GLContextTest {
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        startGame();
    }

    void TearDown() override { driver.reset(); }

    // Deletes the game (if any) and starts a fresh one at the start menu.
    void startGame()
    {
        driver.reset();
        sound.clear();
        driver.reset(new FrameDriver());
    }

    CGame& game() { return *theGame; }

    TempDir folder{true};
    RecordingSoundService sound;
    std::unique_ptr<FrameDriver> driver;
};
