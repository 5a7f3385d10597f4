// The game beside play proper: at rest out of view (no time counts, play pauses on focus
// loss), game controllers acting as keys (with SDL's virtual joystick, plugged in and out
// while the game runs), F9 screenshots, and the window's class and icon.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <dirent.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "Clock.h"
#include "Files.h"
#include "GameControllers.h"
#include "GameFixture.h"
#include "GameWindowDress.h"
#include "Hud.h"
#include "KeyState.h"
#include "Level.h"
#include "StartMenu.h"
#include "Window.h"
#include "WindowWatch.h"

namespace {
class RestTest : public GameTest {
protected:
    void play()
    {
        game().level->startMenu->menuActive = true;
        game().level->startMenu->highlight = 0;
        driver->key(13);
        ASSERT_EQ(game().state, STATE_PLAYING);
        driver->frame();
    }
};

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

uint32_t big32(const std::string& bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}
}

TEST_F(RestTest, OutOfViewThePlayClockStandsStillAndPlayPauses)
{
    play();
    const double playedBefore = std::difftime(gameTimeNow(), game().level->levelStartTime);
    deliverViewChange(false, false);  // minimised
    EXPECT_EQ(game().state, STATE_GAME_MENU);
    driver->idleHidden(40, 1.0);      // 40 s of time steps, nothing drawn meanwhile
    deliverViewChange(true, true);
    EXPECT_EQ(std::difftime(gameTimeNow(), game().level->levelStartTime), playedBefore)
        << "the 40 s out of view were counted as played";
    EXPECT_EQ(game().state, STATE_GAME_MENU);
    // The first frame back is an ordinary one, not 40 s long.
    driver->frame();
    EXPECT_LT(game().frameTime, 100.0f);
}

TEST_F(RestTest, FocusLossPausesPlayOnlyInPlay)
{
    play();
    deliverViewChange(true, true);
    EXPECT_EQ(game().state, STATE_PLAYING);
    deliverViewChange(true, false);
    EXPECT_EQ(game().state, STATE_GAME_MENU);
    // In the menus the focus coming and going changes nothing.
    deliverViewChange(true, true);
    deliverViewChange(true, false);
    EXPECT_EQ(game().state, STATE_GAME_MENU);
}

TEST_F(RestTest, F9SavesTheFrameAsPngInScreenshotsAndSaysSo)
{
    play();
    for (int shot = 1; shot <= 2; ++shot) {
        driver->key(GAME_KEY_F9);
        driver->frame();
        std::vector<std::string> shots = filesIn(folder.file("screenshots"));
        ASSERT_EQ(shots.size(), static_cast<size_t>(shot)) << "a second shot in the same second must not overwrite the first";
        const std::string message = game().level->hud->message.current();
        EXPECT_EQ(message.rfind("Screenshot saved: screenshots/coldcrates-", 0), 0u) << message;
    }
    const std::string name = filesIn(folder.file("screenshots"))[0];
    FILE* file = std::fopen(folder.file("screenshots/" + name).c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::string png;
    char buffer[65536];
    size_t length;
    while ((length = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        png.append(buffer, length);
    std::fclose(file);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0);
    EXPECT_EQ(png.compare(12, 4, "IHDR"), 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(big32(png, 16), static_cast<uint32_t>(viewport[2]));
    EXPECT_EQ(big32(png, 20), static_cast<uint32_t>(viewport[3]));
}

TEST_F(RestTest, TheWindowCarriesTheGameClassAndIcon)
{
    setGameDataFolder(COLDCRATES_GAME_DIR);
    startGame();
    EXPECT_EQ(currentWindowClass(), "coldcrates");
    EXPECT_EQ(currentWindowIconWidth(), 64);
    setGameDataFolder("");
}

namespace {
// A virtual pad with the buttons and axes of a standard controller.
class PadTest : public RestTest {
protected:
    void SetUp() override
    {
        RestTest::SetUp();
        ASSERT_TRUE(initGameControllers());
        pollGameControllers();
        baseCount = openGameControllerCount();
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        pollGameControllers();
    }
    void TearDown() override
    {
        unplug();
        RestTest::TearDown();
    }
    void unplug()
    {
        if (pad) {
            SDL_JoystickClose(pad);
            SDL_JoystickDetachVirtual(index);
            pad = nullptr;
            pollGameControllers();
        }
    }
    void button(SDL_GameControllerButton which, bool down)
    {
        SDL_JoystickSetVirtualButton(pad, which, down ? 1 : 0);
        pollGameControllers();
    }
    void tap(SDL_GameControllerButton which)
    {
        button(which, true);
        button(which, false);
    }
    void stick(SDL_GameControllerAxis axis, int value)
    {
        SDL_JoystickSetVirtualAxis(pad, axis, static_cast<Sint16>(value));
        pollGameControllers();
    }
    int baseCount = 0;
    int index = -1;
    SDL_Joystick* pad = nullptr;
};
}

TEST_F(PadTest, ButtonsAndStickActAsTheKeysAndPluggingInAndOutWorks)
{
    EXPECT_EQ(openGameControllerCount(), baseCount + 1) << "the pad plugged in while running was not taken";

    // Start menu: A chooses the highlighted entry.
    game().level->startMenu->menuActive = true;
    game().level->startMenu->highlight = 0;
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(game().state, STATE_PLAYING);
    driver->frame();

    // In play the stick walks: the key stays held while the stick does, though the keyboard
    // shows it up, and lets go with the stick.
    stick(SDL_CONTROLLER_AXIS_LEFTY, -32000);
    EXPECT_TRUE(isKeyHeld(HELD_KEY_UP));
    driver->releaseElsewhere(HELD_KEY_UP);
    driver->frame();
    EXPECT_TRUE(isKeyHeld(HELD_KEY_UP));
    stick(SDL_CONTROLLER_AXIS_LEFTY, 12000);  // past the middle, short of a press the other way
    EXPECT_FALSE(isKeyHeld(HELD_KEY_UP));
    EXPECT_FALSE(isKeyHeld(HELD_KEY_DOWN));
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    // Left and right step aside, as A and D do; A walks forward (and pushes), as W does.
    stick(SDL_CONTROLLER_AXIS_LEFTX, 32000);
    EXPECT_TRUE(isKeyHeld(HELD_KEY_D));
    stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_FALSE(isKeyHeld(HELD_KEY_D));
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(isKeyHeld(HELD_KEY_W));
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_FALSE(isKeyHeld(HELD_KEY_W));

    // B goes back to the in-game menu; there the d-pad moves the highlight, Start resumes.
    tap(SDL_CONTROLLER_BUTTON_B);
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    driver->frame();
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(game().state, STATE_PLAYING);
    driver->frame();

    // Pulled out while a direction is held: the key is let go.
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_TRUE(isKeyHeld(HELD_KEY_DOWN));
    unplug();
    EXPECT_EQ(openGameControllerCount(), baseCount);
    EXPECT_FALSE(isKeyHeld(HELD_KEY_DOWN));
}

TEST_F(PadTest, ShouldersTurnAndXYUndoAndRestartOnlyInPlay)
{
    // The shipped levels, so that there is a level to restart.
    setGameDataFolder(COLDCRATES_GAME_DIR);
    startGame();
    // In the menus X, Y and the shoulders mean nothing (Y would otherwise type an R).
    game().level->startMenu->menuActive = true;
    game().level->startMenu->highlight = 0;
    const int highlight = game().level->startMenu->highlight;
    for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
                                       SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER})
        tap(b);
    EXPECT_EQ(game().state, STATE_START_MENU);
    EXPECT_EQ(game().level->startMenu->highlight, highlight);
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(game().state, STATE_PLAYING);
    driver->frame();
    // Y restarts the level as R does (the move counter goes back to the level's start).
    game().level->moveCount = 5;
    tap(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_EQ(game().level->moveCount, 0);
    setGameDataFolder("");
}
