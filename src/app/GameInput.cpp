// Input dispatch: keys go to the screen of the current state, whose result picks the next state.
#include "Game.h"

#include <GL/freeglut.h>

#include <ctime>

#include "GameMenu.h"
#include "HighScoreScreen.h"
#include "Level.h"
#include "LevelSelectScreen.h"
#include "LoadSaveScreen.h"
#include "Multitexture.h"
#include "OptionsScreen.h"
#include "PlayKeys.h"
#include "Player.h"
#include "Progress.h"
#include "Sound.h"
#include "StartMenu.h"

namespace {
const unsigned char KEY_ESCAPE = 27;
const char* const AUTOSAVE_PATH = "saves\\autosave.sav";

// Once the exit entry of either menu has been chosen the credits run and no key acts.
bool exitChosen(const CLevel* level)
{
    return (level->startMenu && level->startMenu->exitChosen) ||
           (level->gameMenu && level->gameMenu->exitChosen);
}

// A sub-screen's "leave" result goes back to the menu it was opened from.
int menuOfOrigin(int result, bool noGameStarted)
{
    if (result == STATE_START_MENU && !noGameStarted)
        return STATE_GAME_MENU;
    return result;
}
}

// New world from the level files, a player at their start, music on, into play.
static void startGame(CGame& game)
{
    glEnable(GL_LIGHTING);
    game.level->newGame();
    const float* s = game.level->playerStart;
    CPlayer* fresh = new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
    delete game.player;
    game.player = fresh;
    soundCommand("play mynin repeat");
    game.state = STATE_PLAYING;
}

// A game from the level list: the world from the level files, the levels before the chosen
// one solved, the player at its start.
static void startGameAtLevel(CGame& game, int levelNumber)
{
    glEnable(GL_LIGHTING);
    game.level->newGameAtLevel(levelNumber);
    float s[9];
    game.level->levelStartView(game.level->currentLevel, s);
    CPlayer* fresh = new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
    delete game.player;
    game.player = fresh;
    game.noGameStarted = false;
    soundCommand("play mynin repeat");
    game.state = STATE_PLAYING;
}

static void resumePlay(CGame& game)
{
    glEnable(GL_LIGHTING);
    soundCommand("play mynin repeat");
    game.state = STATE_PLAYING;
}

static void leavePlay(CGame& game)
{
    glDisable(GL_LIGHTING);
    CLevel* level = game.level;
    double playedSeconds = std::difftime(std::time(nullptr), level->levelStartTime);
    // A game started from the level list skipped levels: it does not enter the list.
    if (level->currentLevel > 1 && !level->startedFromList &&
        level->highScoreScreen->qualifies(level->currentLevel - 1, level->moveCount,
                                          static_cast<int>(playedSeconds))) {
        level->highScoreScreen->nameEntry = true;
        game.state = STATE_ENTER_NAME;
    } else {
        game.state = STATE_GAME_MENU;
    }
    game.noGameStarted = false;
    // After the last level: name entry if the result ranks, the high scores, then the start menu.
    if (level->gameFinished()) {
        if (game.state != STATE_ENTER_NAME)
            game.state = STATE_HIGHSCORES;
        game.noGameStarted = true;
    }
    soundCommand("pause mynin");
    if (game.player->wireframeOn) {
        glDisable(GL_POLYGON_OFFSET_LINE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        game.player->wireframeOn = false;
    }
}

void CGame::keyboard(unsigned char key, int, int)
{
    if (exitChosen(level))
        return;
    switch (state) {
    case STATE_START_MENU: {
        state = level->startMenu->handleKey(key);
        if (state == STATE_LOAD) {
            level->loadSaveScreen->refreshList();
            level->loadSaveScreen->loadMode = true;
        } else if (state == STATE_PLAYING) {
            noGameStarted = false;
            startGame(*this);
        } else if (state == STATE_LEVEL_SELECT) {
            level->progress->read();
            level->levelSelectScreen->refresh(*level->progress);
        }
        break;
    }
    case STATE_LEVEL_SELECT: {
        const int chosen = level->levelSelectScreen->handleKey(key);
        if (chosen == LEVEL_SELECT_BACK)
            state = STATE_START_MENU;
        else if (chosen > 0)
            startGameAtLevel(*this, chosen);
        break;
    }
    case STATE_OPTIONS: {
        int result = level->optionsScreen->handleKey(key);
        if (result == 0 || result == -1)
            state = noGameStarted ? STATE_START_MENU : STATE_GAME_MENU;
        else
            state = result;
        break;
    }
    case STATE_HIGHSCORES:
        state = menuOfOrigin(level->highScoreScreen->handleKey(key, false), noGameStarted);
        break;
    case STATE_LOAD: {
        int result = level->loadSaveScreen->handleKey(key, true);
        state = menuOfOrigin(result, noGameStarted);
        if (result == LOADSAVE_PERFORM) {
            noGameStarted = false;
            // Start a new game, fill it from the file, and only then start the music.
            glEnable(GL_LIGHTING);
            level->newGame();
            const float* s = level->playerStart;
            CPlayer* fresh = new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
            delete player;
            player = fresh;
            level->load(player, level->loadSaveScreen->chosenPath.c_str());
            soundCommand("play mynin repeat");
            state = STATE_PLAYING;
        }
        break;
    }
    case STATE_PLAYING:
        if (handlePlayKey(*this, key))
            break;
        if (key == KEY_ESCAPE || (key == '\r' && level->gameFinished()))
            leavePlay(*this);
        break;
    case STATE_GAME_MENU: {
        int result = level->gameMenu->handleKey(key);
        switch (result) {
        case 0:
            startGame(*this);
            break;
        case 1:
            level->loadSaveScreen->refreshList();
            level->loadSaveScreen->loadMode = true;
            state = STATE_LOAD;
            break;
        case 2:
            level->loadSaveScreen->refreshList();
            level->loadSaveScreen->loadMode = false;
            state = STATE_SAVE;
            break;
        case 3:
            state = STATE_HIGHSCORES;
            break;
        case 4:
            state = STATE_OPTIONS;
            break;
        case GAME_MENU_RESUME:
            resumePlay(*this);
            break;
        default:
            state = STATE_GAME_MENU;
            break;
        }
        break;
    }
    case STATE_ENTER_NAME:
        state = menuOfOrigin(level->highScoreScreen->handleKey(key, true), noGameStarted);
        if ((state == STATE_GAME_MENU || state == STATE_START_MENU) && level->highScoreScreen->nameConfirmed) {
            level->highScoreScreen->nameConfirmed = false;
            state = STATE_HIGHSCORES;
        }
        break;
    case STATE_SAVE: {
        int result = level->loadSaveScreen->handleKey(key, true);
        state = menuOfOrigin(result, noGameStarted);
        if (result == LOADSAVE_PERFORM) {
            noGameStarted = false;
            glEnable(GL_LIGHTING);
            level->save(player, level->loadSaveScreen->chosenPath.c_str());
            soundCommand("play mynin repeat");
            state = STATE_PLAYING;
        } else if (result == LOADSAVE_STAY) {
            state = STATE_SAVE;
        }
        break;
    }
    default:
        break;
    }
}

void CGame::special(int key, int, int)
{
    if (exitChosen(level))
        return;
    // Outside play the key moves the highlight of the active screen; its result is ignored.
    switch (state) {
    case STATE_START_MENU:
        level->startMenu->handleKey(static_cast<unsigned char>(key));
        break;
    case STATE_OPTIONS:
        level->optionsScreen->handleKey(static_cast<unsigned char>(key));
        break;
    case STATE_HIGHSCORES:
    case STATE_ENTER_NAME:
        level->highScoreScreen->handleKey(static_cast<unsigned char>(key), false);
        break;
    case STATE_LOAD:
    case STATE_SAVE:
        level->loadSaveScreen->handleKey(static_cast<unsigned char>(key), false);
        break;
    case STATE_GAME_MENU:
        level->gameMenu->handleKey(static_cast<unsigned char>(key));
        break;
    case STATE_LEVEL_SELECT:
        if (key == GLUT_KEY_UP || key == GLUT_KEY_DOWN)
            level->levelSelectScreen->handleKey(static_cast<unsigned char>(key));
        break;
    case STATE_PLAYING:
        if (handlePlaySpecialKey(*this, key))
            break;
        switch (key) {
        case GLUT_KEY_F2:
            level->computeLightMaps();
            break;
        case GLUT_KEY_F3:
            player->occlusionOn = !player->occlusionOn;
            break;
        case GLUT_KEY_F4:
            player->wireframeWanted = !player->wireframeWanted;
            break;
        case GLUT_KEY_F5:
            multitextureEnabled = !multitextureEnabled;
            break;
        case GLUT_KEY_F6:
            lightmapsEnabled = !lightmapsEnabled;
            break;
        case GLUT_KEY_F7:
            level->optionsScreen->showTechInfo = !level->optionsScreen->showTechInfo;
            break;
        case GLUT_KEY_F8:
            level->save(player, AUTOSAVE_PATH);
            break;
        case GLUT_KEY_F12:
            level->load(player, AUTOSAVE_PATH);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}
