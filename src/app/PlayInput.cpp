// The key action of play (a row of the screen table): the keys of play, Escape to the
// in-game menu, the quarter turns, step movement and the function keys; and the pause that
// losing the focus brings.
#include "Game.h"
#include "GameRun.h"
#include "Hud.h"
#include "Level.h"
#include "Multitexture.h"
#include "OptionsScreen.h"
#include "PlayKeys.h"
#include "Player.h"
#include "ScreenActions.h"
#include "Settings.h"

namespace {
const char* const AUTOSAVE_PATH = "saves\\autosave.sav";

// F2 to F8 and F12: light maps, culling, wireframe, texturing switches, quick save and load.
void functionKey(CGame& game, GameKey key)
{
    CLevel& level = *game.level;
    switch (key) {
    case GAME_KEY_F2:
        level.computeLightMaps();
        break;
    case GAME_KEY_F3:
        game.player->occlusionOn = !game.player->occlusionOn;
        break;
    case GAME_KEY_F4:
        game.player->wireframeWanted = !game.player->wireframeWanted;
        break;
    case GAME_KEY_F5:
        multitextureEnabled = !multitextureEnabled;
        break;
    case GAME_KEY_F6:
        lightmapsEnabled = !lightmapsEnabled;
        break;
    case GAME_KEY_F7:
        level.optionsScreen->showTechInfo = !level.optionsScreen->showTechInfo;
        break;
    case GAME_KEY_F8:
        game.quickSaveResult = level.save(game.player, AUTOSAVE_PATH, &game.quickSaveReason);
        if (game.quickSaveResult)
            game.movesAtLastSave = level.moveCount;
        level.hud->message.show(game.quickSaveResult ? "Saved" : "Quick save failed: " + game.quickSaveReason);
        break;
    case GAME_KEY_F12:
        game.quickLoadResult = level.load(game.player, AUTOSAVE_PATH, &game.quickLoadReason);
        if (game.quickLoadResult)
            game.movesAtLastSave = level.moveCount;
        level.hud->message.show(game.quickLoadResult ? "Loaded" : "Quick load failed: " + game.quickLoadReason);
        break;
    default:
        break;
    }
}
}

void playKey(CGame& game, GameKey key)
{
    if (handlePlayKey(game, key))
        return;
    if ((key == GAME_KEY_ESCAPE || key == GAME_KEY_ENTER) && game.level->gameFinished()) {
        finishRun(game);
    } else if (key == GAME_KEY_ESCAPE) {
        // Escape pauses: the run goes on from the menu.
        stopPlay(game);
        game.state = STATE_GAME_MENU;
    } else if (key == 'q' || key == 'Q') {
        game.player->startQuarterTurn(-1);
    } else if (key == 'e' || key == 'E') {
        game.player->startQuarterTurn(1);
    } else if (currentSettings().stepMovement && pressStepKey(game.stepMover, *game.player, key)) {
        return;
    } else {
        functionKey(game, key);
    }
}

// Focus lost in play: the same pause as Escape. The finish panel already waits for a key.
void CGame::pausePlay()
{
    if (state != STATE_PLAYING || level->gameFinished())
        return;
    const int previousState = state;
    stopPlay(*this);
    state = STATE_GAME_MENU;
    enteredState(previousState);
}
