// The mouse: in play it looks around; in the menus the entry under the pointer lights up and a
// left click chooses it, through the same key handling as Enter (or Right on an options row).
#include "Game.h"

#include <GL/freeglut.h>

#include <cmath>

#include "GameMenu.h"
#include "HighScoreScreen.h"
#include "Level.h"
#include "LoadSaveScreen.h"
#include "OptionsScreen.h"
#include "Player.h"
#include "Screen.h"
#include "Settings.h"
#include "StartMenu.h"
#include "StepMover.h"
#include "Window.h"

namespace {
const unsigned char KEY_ENTER = 13;
const int WHEEL_UP = 3;
const int WHEEL_DOWN = 4;
// A world cell no level's floor reaches: a click there walks nowhere and bumps.
const int NO_FLOOR_CELL = -1000000;

// Window pixels to the 800x600 overlay the screens are laid out in (the centred 4:3 area).
void toOverlay(int x, int y, int& overlayX, int& overlayY)
{
    GLint viewport[4] = {0, 0, 800, 600};
    glGetIntegerv(GL_VIEWPORT, viewport);
    OverlayArea area = overlayArea(viewport[2] > 0 ? viewport[2] : 800, viewport[3] > 0 ? viewport[3] : 600);
    if (area.width <= 0 || area.height <= 0) area = {0, 0, 800, 600};
    overlayX = (x - area.left) * 800 / area.width;
    overlayY = (y - area.top) * 600 / area.height;
}
}

// Highlights what is under the pointer in the current screen. True when a click there
// chooses (Enter); step is set when a click steps a setting instead.
bool CGame::pointerChooses(int x, int y, bool& step)
{
    step = false;
    if ((level->startMenu && level->startMenu->exitChosen) ||
        (level->gameMenu && level->gameMenu->exitChosen))
        return false;
    int ox, oy;
    toOverlay(x, y, ox, oy);
    switch (state) {
    case STATE_START_MENU:
        return level->startMenu->pointAt(ox, oy);
    case STATE_GAME_MENU:
        return level->gameMenu->pointAt(ox, oy);
    case STATE_OPTIONS: {
        int action = level->optionsScreen->pointAt(ox, oy);
        step = action == 2;
        return action == 1;
    }
    case STATE_HIGHSCORES:
    case STATE_ENTER_NAME:
        return level->highScoreScreen->pointAt(ox, oy);
    case STATE_LOAD:
    case STATE_SAVE:
        return level->loadSaveScreen->pointAt(ox, oy);
    default:
        return false;
    }
}

std::string CGame::walkToPointedCell(int x, int y)
{
    if (player->overview)
        return std::string();
    float floorX = 0.0f, floorZ = 0.0f;
    const float eyeFloor = floorHeightAt(*level, player->eye->x, player->eye->z, 0.0f);
    if (!pointOnFloor(sceneCamera, x, y, eyeFloor, floorX, floorZ)) {
        return stepMover.walkTo(*level, *player, NO_FLOOR_CELL, NO_FLOOR_CELL);  // above the floor's horizon
    }
    const int cellX = static_cast<int>(std::floor(floorX)), cellZ = static_cast<int>(std::floor(floorZ));
    return stepMover.walkTo(*level, *player, cellX, cellZ);
}

void CGame::mouse(int button, int buttonState, int x, int y)
{
    // In play the pointer is held at the centre for looking around, so a click walks to the
    // floor cell under the centre of the view, where the player looks (step movement only).
    if (state == STATE_PLAYING) {
        if (button == GLUT_LEFT_BUTTON && buttonState == GLUT_DOWN && currentSettings().stepMovement &&
            sceneCamera.valid)
            walkToPointedCell(sceneCamera.viewport[0] + sceneCamera.viewport[2] / 2,
                              sceneCamera.viewport[1] + sceneCamera.viewport[3] / 2);
        return;
    }
    if (buttonState != GLUT_DOWN)
        return;
    // The wheel (buttons 3 and 4 in GLUT) moves through the save list as Up and Down do.
    if ((button == WHEEL_UP || button == WHEEL_DOWN) && (state == STATE_LOAD || state == STATE_SAVE)) {
        special(button == WHEEL_UP ? GLUT_KEY_UP : GLUT_KEY_DOWN, x, y);
        requestRedisplay();
        return;
    }
    if (button != GLUT_LEFT_BUTTON)
        return;
    bool step = false;
    if (pointerChooses(x, y, step))
        keyboard(KEY_ENTER, x, y);
    else if (step)
        special(GLUT_KEY_RIGHT, x, y);
    requestRedisplay();
}

void CGame::motion(int x, int y)
{
    if (state == STATE_PLAYING) {
        player->lookSensitivity = level->optionsScreen->lookSensitivity;
        player->invertLook = level->optionsScreen->invertLook;
        player->mouseLook(x, y);
    } else {
        bool step = false;
        pointerChooses(x, y, step);
    }
    requestRedisplay();
}
