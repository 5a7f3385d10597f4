// Walking to the next push with the step walker, then a quarter turn or two to the crate.
#include "HintWalk.h"

#include <cmath>

#include "DeadEndWatch.h"
#include "Game.h"
#include "Level.h"
#include "Player.h"
#include "Settings.h"

void CHintWalk::request(CGame& game) {
    CLevel& level = *game.level;
    CPlayer& player = *game.player;
    waitingForAnswer = false;
    turnPending = false;
    const bool steps = currentSettings().stepMovement;
    // A step under way ends on its cell first, so that the walk starts from where the player stands.
    if (steps) game.stepMover.stop(player);
    level.deadEndWatch->followPlayer(player.eye->x, player.eye->z);
    const SPushHint hint = level.showHint();
    if (hint.status == SPushHint::HINT_UNKNOWN && level.deadEndWatch->searching()) {
        waitingForAnswer = true;
        return;
    }
    if (hint.status != SPushHint::HINT_PUSH || !steps) return;
    float x = 0.0f, z = 0.0f;
    level.deadEndWatch->grid().centreOf(hint.standCell, x, z);
    standX = static_cast<int>(std::floor(x)), standZ = static_cast<int>(std::floor(z));
    face = hint.dir;
    turnPending = game.stepMover.walkPath(hint.walk);
}

void CHintWalk::update(CGame& game) {
    if (waitingForAnswer) {
        if (game.stepMover.busy()) {
            waitingForAnswer = false;  // the player went their own way
        } else {
            game.level->deadEndWatch->check(*game.level);
            if (!game.level->deadEndWatch->searching()) request(game);
        }
        return;
    }
    if (!turnPending || game.stepMover.busy()) return;
    turnPending = false;
    int x = 0, z = 0;
    CStepMover::cellOf(*game.player, x, z);
    // Stopped short (a key, an undo, a wall that was not there): no turn.
    if (x != standX || z != standZ) return;
    const int quarters = (static_cast<int>(face) - static_cast<int>(CStepMover::facing(*game.player)) + 4) % 4;
    if (quarters == 1 || quarters == 2) game.player->startQuarterTurn(1);
    if (quarters == 2) game.player->startQuarterTurn(1);
    if (quarters == 3) game.player->startQuarterTurn(-1);
}
