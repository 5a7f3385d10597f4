// Undo, restart, the hint walk and the keys panel in play; the keys of step movement.
#include "PlayKeys.h"

#include "Game.h"
#include "Level.h"
#include "PlayNotes.h"
#include "Player.h"
#include "StepMover.h"

bool handlePlayKey(CGame& game, GameKey key)
{
    CLevel& level = *game.level;
    // While the keys panel is shown, any key only closes it and is used up, so that key does
    // nothing else this time.
    if (level.playNotes->keysShown) {
        level.playNotes->keysShown = false;
        return true;
    }
    switch (static_cast<int>(key)) {
    case 'u':
    case GAME_KEY_BACKSPACE:
        // The step walker is stopped before the level is changed, so a step under way ends on its
        // cell first.
        game.stepMover.stop(*game.player);
        level.undoPush(game.player);
        return true;
    // Only the capital U redoes; a lower-case u undoes above.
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
        // The hint walk stops the step walker itself when step movement is on.
        game.hintWalk.request(game);
        return true;
    case GAME_KEY_F1:
        level.playNotes->keysShown = true;
        return true;
    default:
        // False lets playKey go on to Escape, the quarter turns, the step keys and the function
        // keys.
        return false;
    }
}

// playKey calls this only while step movement is on; W and S also have the Up and Down arrows,
// while Left and Right turn rather than step.
bool pressStepKey(CStepMover& mover, CPlayer& player, GameKey key)
{
    switch (static_cast<int>(key)) {
    case 'w':
    case 'W':
    case GAME_KEY_UP:
        mover.press(STEP_FORWARD);
        return true;
    case 's':
    case 'S':
    case GAME_KEY_DOWN:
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
    case GAME_KEY_LEFT:
        player.startQuarterTurn(-1);
        return true;
    case GAME_KEY_RIGHT:
        player.startQuarterTurn(1);
        return true;
    default:
        return false;
    }
}
