// The run's flow between play and the screens.
#include "GameRun.h"

#include <GL/gl.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "Clock.h"
#include "Cursor.h"
#include "Game.h"
#include "GameMenu.h"
#include "HighScoreScreen.h"
#include "Hud.h"
#include "Level.h"
#include "LevelSelectScreen.h"
#include "Player.h"
#include "Progress.h"
#include "Sound.h"

namespace {
// The point the player's mouse look keeps the pointer at: play starts with it there, so the
// view does not jump to wherever the pointer was left in the menus.
const int LOOK_CENTRE_X = 400;
const int LOOK_CENTRE_Y = 300;

// Opens the name entry when the run's result ranks and has not been offered before; a result
// is offered once, whether the player names it or not. A game started from the level list
// skipped levels: it does not enter the list.
bool offerRunResult(CGame& game)
{
    CLevel* level = game.level;
    if (level->currentLevel <= 1 || level->startedFromList)
        return false;
    const int solved = level->currentLevel - 1;
    if (!level->highScoreScreen->offersNameEntry(solved, level->moveCount, playedSeconds(game)))
        return false;
    level->highScoreScreen->enteredLevel = solved;
    level->highScoreScreen->nameEntry = true;
    game.state = STATE_ENTER_NAME;
    return true;
}
}

bool newWorldPossible(CLevel& level)
{
    std::string reason;
    if (CLevel::levelFilesReadable(nullptr, &reason))
        return true;
    std::fprintf(stderr, "new game: %s; the game goes on as it was\n", reason.c_str());
    level.hud->message.show("New game failed: " + reason);
    return false;
}

int playedSeconds(const CGame& game)
{
    return static_cast<int>(std::difftime(gameTimeNow(), game.level->levelStartTime));
}

void enterPlay(CGame& game)
{
    glEnable(GL_LIGHTING);
    soundCommand("play mynin repeat");
    warpCursor(LOOK_CENTRE_X, LOOK_CENTRE_Y);
    game.state = STATE_PLAYING;
}

void startGame(CGame& game)
{
    glEnable(GL_LIGHTING);
    game.level->newGame();
    game.level->highScoreScreen->forgetEnteredResult();
    game.movesAtLastSave = game.level->moveCount;
    const float* s = game.level->playerStart;
    CPlayer* fresh = new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
    delete game.player;
    game.player = fresh;
    enterPlay(game);
}

void startGameAtLevel(CGame& game, int levelNumber)
{
    glEnable(GL_LIGHTING);
    game.level->newGameAtLevel(levelNumber);
    game.level->highScoreScreen->forgetEnteredResult();
    game.movesAtLastSave = game.level->moveCount;
    float s[9];
    game.level->levelStartView(game.level->currentLevel, s);
    CPlayer* fresh = new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
    delete game.player;
    game.player = fresh;
    game.noGameStarted = false;
    enterPlay(game);
}

void resumePlay(CGame& game)
{
    enterPlay(game);
}

void stopPlay(CGame& game)
{
    glDisable(GL_LIGHTING);
    game.noGameStarted = false;
    soundCommand("pause mynin");
    if (game.player->wireframeOn) {
        glDisable(GL_POLYGON_OFFSET_LINE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        game.player->wireframeOn = false;
    }
}

void finishRun(CGame& game)
{
    stopPlay(game);
    if (!offerRunResult(game))
        game.state = STATE_HIGHSCORES;
    game.noGameStarted = true;
}

void openLevelList(CGame& game)
{
    game.level->progress->read();
    game.level->levelSelectScreen->refresh(*game.level->progress);
    game.level->showSolvableIn(*game.level->levelSelectScreen);
    game.state = STATE_LEVEL_SELECT;
}

void carryOutLeave(CGame& game, int action)
{
    game.leaveAfterNameEntry = LEAVE_NONE;
    switch (action) {
    case LEAVE_NEW_GAME:
        if (newWorldPossible(*game.level))
            startGame(game);
        else
            game.state = STATE_GAME_MENU;
        break;
    case LEAVE_LOAD:
        game.state = STATE_LOAD;
        break;
    case LEAVE_LEVELS:
        openLevelList(game);
        break;
    case LEAVE_EXIT:
        game.level->gameMenu->exitChosen = true;
        game.state = STATE_GAME_MENU;
        break;
    default:
        game.state = game.noGameStarted ? STATE_START_MENU : STATE_GAME_MENU;
        break;
    }
}

void leaveRun(CGame& game, int action)
{
    if (offerRunResult(game)) {
        game.leaveAfterNameEntry = action;
        return;
    }
    carryOutLeave(game, action);
}
