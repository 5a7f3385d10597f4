// Switching between a window and the full screen without losing the game.
#include "WindowModeSwitch.h"

#include "Game.h"
#include "Settings.h"
#include "Window.h"

void switchGameWindowMode(CGame& game)
{
    GameSettings& settings = currentSettings();
    if (windowModeChosen()) {
        // Leaving a window: its size, perhaps changed by the player, is the one to come back to.
        int width = 0, height = 0;
        currentWindowSize(width, height);
        if (width >= 160 && height >= 160) {
            settings.windowWidth = width;
            settings.windowHeight = height;
            chooseWindowMode(true, width, height);
        }
    }
    bool inPlace = switchWindowMode();
    settings.fullScreen = !windowModeChosen();
    rememberSettings();
    // GLUT's game mode has a GL context of its own: leaving it needs the game made anew
    // around the window (once the current callback has finished).
    if (!inPlace)
        recreateGame(settings.displayMode.c_str(), game.noGameStarted);
}
