// Undo, restart and the keys panel in play.
#include "PlayKeys.h"

#include <GL/freeglut.h>

#include "Game.h"
#include "Level.h"
#include "PlayNotes.h"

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
    case 'U':
    case KEY_BACKSPACE:
        level.undoPush(game.player);
        return true;
    case 'r':
    case 'R':
        level.restartLevel(game.player);
        return true;
    case 'h':
    case 'H':
        level.showHint();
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
