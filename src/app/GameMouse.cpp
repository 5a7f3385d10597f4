// The pointer: in play it looks around, and a click walks to the cell under the centre of the
// view; in the menus the entry under the pointer lights up and a left click chooses it, as
// Enter does (or steps an options row on, as Right does); the wheel moves through the save list.
#include "Game.h"

#include <GL/gl.h>

#include <cmath>

#include "GameMenu.h"
#include "HighScoreScreen.h"
#include "Level.h"
#include "LoadSaveScreen.h"
#include "OptionsScreen.h"
#include "Player.h"
#include "Screen.h"
#include "ScreenActions.h"
#include "Settings.h"
#include "StartMenu.h"
#include "StepMover.h"
#include "Window.h"

namespace {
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

PointerMeaning choosesIf(bool chooses)
{
    return chooses ? POINTER_CHOOSES : POINTER_MEANS_NOTHING;
}
}

PointerMeaning startMenuPoint(CGame& game, int x, int y)
{
    return choosesIf(game.level->startMenu->pointAt(x, y));
}

PointerMeaning gameMenuPoint(CGame& game, int x, int y)
{
    return choosesIf(game.level->gameMenu->pointAt(x, y));
}

PointerMeaning optionsPoint(CGame& game, int x, int y)
{
    const int action = game.level->optionsScreen->pointAt(x, y);
    return action == 1 ? POINTER_CHOOSES : action == 2 ? POINTER_STEPS : POINTER_MEANS_NOTHING;
}

PointerMeaning highScoresPoint(CGame& game, int x, int y)
{
    return choosesIf(game.level->highScoreScreen->pointAt(x, y));
}

PointerMeaning loadSavePoint(CGame& game, int x, int y)
{
    return choosesIf(game.level->loadSaveScreen->pointAt(x, y));
}

// Lights up what is under the pointer in the current screen and says what a click there does.
PointerMeaning CGame::pointerMeaning(int x, int y)
{
    const SScreenRow& row = screenRow(state);
    if (!row.point || (level->startMenu && level->startMenu->exitChosen) ||
        (level->gameMenu && level->gameMenu->exitChosen))
        return POINTER_MEANS_NOTHING;
    int ox, oy;
    toOverlay(x, y, ox, oy);
    return row.point(*this, ox, oy);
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

void CGame::buttonPressed(int button, int x, int y)
{
    // In play the pointer is held at the centre for looking around, so a click walks to the
    // floor cell under the centre of the view, where the player looks (step movement only).
    if (state == STATE_PLAYING) {
        if (button == POINTER_LEFT && currentSettings().stepMovement && sceneCamera.valid)
            walkToPointedCell(sceneCamera.viewport[0] + sceneCamera.viewport[2] / 2,
                              sceneCamera.viewport[1] + sceneCamera.viewport[3] / 2);
        return;
    }
    if (button != POINTER_LEFT)
        return;
    const PointerMeaning meaning = pointerMeaning(x, y);
    if (meaning == POINTER_CHOOSES)
        pressKey(GAME_KEY_ENTER);
    else if (meaning == POINTER_STEPS)
        pressKey(GAME_KEY_RIGHT);
    requestRedisplay();
}

void CGame::wheelTurned(int notches)
{
    // The wheel moves through the save list as Up and Down do; elsewhere it does nothing.
    if ((state != STATE_LOAD && state != STATE_SAVE) || notches == 0)
        return;
    pressKey(notches > 0 ? GAME_KEY_UP : GAME_KEY_DOWN);
    requestRedisplay();
}

void CGame::pointerMoved(int x, int y)
{
    if (state == STATE_PLAYING) {
        player->lookSensitivity = level->optionsScreen->lookSensitivity;
        player->invertLook = level->optionsScreen->invertLook;
        player->mouseLook(x, y);
    } else {
        pointerMeaning(x, y);
    }
    requestRedisplay();
}
