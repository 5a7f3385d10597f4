// Undo, restart and the keys panel in play.
#include "PlayKeys.h"

#include <GL/freeglut.h>

#include "Game.h"
#include "Level.h"
#include "PlayNotes.h"
#include "Player.h"
#include "StepMover.h"

namespace {
const unsigned char KEY_BACKSPACE = 8;
}

bool handlePlayKey(CGame& game, unsigned char key)
{
    CLevel& level = *game.level;
    if (level.playNotes->keysShown) {
        level.playNotes->keysShown = false;
        return true;
    }
    switch (key) {
    case 'u':
    case KEY_BACKSPACE:
        game.stepMover.stop(*game.player);
        level.undoPush(game.player);
        return true;
    case 'U':  // Shift+U
    case 'y':
    case 'Y':
        game.stepMover.stop(*game.player);
        level.redoPush(game.player);
        return true;
    case 'r':
    case 'R':
        game.stepMover.stop(*game.player);
        level.restartLevel(game.player);
        return true;
    case 'h':
    case 'H':
        game.hintWalk.request(game);
        return true;
    default:
        return false;
    }
}

bool handlePlaySpecialKey(CGame& game, int key)
{
    CLevel& level = *game.level;
    if (level.playNotes->keysShown) {
        level.playNotes->keysShown = false;
        return true;
    }
    if (key == GLUT_KEY_F1) {
        level.playNotes->keysShown = true;
        return true;
    }
    return false;
}

bool pressStepKey(CStepMover& mover, unsigned char key)
{
    switch (key) {
    case 'w':
    case 'W':
        mover.press(STEP_FORWARD);
        return true;
    case 's':
    case 'S':
        mover.press(STEP_BACK);
        return true;
    case 'a':
    case 'A':
        mover.press(STEP_LEFT);
        return true;
    case 'd':
    case 'D':
        mover.press(STEP_RIGHT);
        return true;
    default:
        return false;
    }
}

bool pressStepSpecialKey(CStepMover& mover, CPlayer& player, int key)
{
    switch (key) {
    case GLUT_KEY_UP:
        mover.press(STEP_FORWARD);
        return true;
    case GLUT_KEY_DOWN:
        mover.press(STEP_BACK);
        return true;
    case GLUT_KEY_LEFT:
        player.startQuarterTurn(-1);
        return true;
    case GLUT_KEY_RIGHT:
        player.startQuarterTurn(1);
        return true;
    default:
        return false;
    }
}
