// Input dispatch: keys go to the screen of the current state, whose result picks the next state.
#include "Game.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "Cursor.h"
#include "GameMenu.h"
#include "HighScoreScreen.h"
#include "Hud.h"
#include "KeyRepeat.h"
#include "Level.h"
#include "LevelSelectScreen.h"
#include "LoadSaveScreen.h"
#include "Multitexture.h"
#include "OptionsScreen.h"
#include "PlayKeys.h"
#include "Player.h"
#include "Progress.h"
#include "ReplayStore.h"
#include "SavedGame.h"
#include "Settings.h"
#include "Sound.h"
#include "StartMenu.h"
#include "WindowModeSwitch.h"

namespace {
const unsigned char KEY_ESCAPE = 27;
// The point the player's mouse look keeps the pointer at: play starts with it there, so the
// view does not jump to wherever the pointer was left in the menus.
const int LOOK_CENTRE_X = 400;
const int LOOK_CENTRE_Y = 300;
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

// A save can go into a new world only when the level files can be read and hold its level.
bool worldTakesSave(SavedGame& saved, const std::string& path, std::string& reason)
{
    int levels = 0;
    if (!CLevel::levelFilesReadable(&levels, &reason) ||
        !CLevel::holdSaveToWorld(saved, levels, path.c_str(), &reason)) {
        std::fprintf(stderr, "load: %s: %s, nothing loaded\n", path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

// A new world replaces the running game only when the level files can be read.
bool newWorldPossible(CLevel& level)
{
    std::string reason;
    if (CLevel::levelFilesReadable(nullptr, &reason))
        return true;
    std::fprintf(stderr, "new game: %s; the game goes on as it was\n", reason.c_str());
    level.hud->message.show("New game failed: " + reason);
    return false;
}
}

// New world from the level files, a player at their start, music on, into play.
static void startGame(CGame& game)
{
    glEnable(GL_LIGHTING);
    game.level->newGame();
    game.level->highScoreScreen->forgetEnteredResult();
    game.movesAtLastSave = game.level->moveCount;
    const float* s = game.level->playerStart;
    CPlayer* fresh = new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
    delete game.player;
    game.player = fresh;
    soundCommand("play mynin repeat");
    warpCursor(LOOK_CENTRE_X, LOOK_CENTRE_Y);
    game.state = STATE_PLAYING;
}

// A game from the level list: the world from the level files, the levels before the chosen
// one solved, the player at its start.
static void startGameAtLevel(CGame& game, int levelNumber)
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
    soundCommand("play mynin repeat");
    warpCursor(LOOK_CENTRE_X, LOOK_CENTRE_Y);
    game.state = STATE_PLAYING;
}

static void resumePlay(CGame& game)
{
    glEnable(GL_LIGHTING);
    soundCommand("play mynin repeat");
    warpCursor(LOOK_CENTRE_X, LOOK_CENTRE_Y);
    game.state = STATE_PLAYING;
}

// Out of play into a screen: the music pauses, lighting and wireframe drawing stop.
static void stopPlay(CGame& game)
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

// Opens the name entry when the run's result ranks and has not been offered before; a result
// is offered once, whether the player names it or not. A game started from the level list
// skipped levels: it does not enter the list.
static bool offerRunResult(CGame& game)
{
    CLevel* level = game.level;
    if (level->currentLevel <= 1 || level->startedFromList)
        return false;
    const int solved = level->currentLevel - 1;
    const int seconds = static_cast<int>(std::difftime(std::time(nullptr), level->levelStartTime));
    if (!level->highScoreScreen->offersNameEntry(solved, level->moveCount, seconds))
        return false;
    level->highScoreScreen->enteredLevel = solved;
    level->highScoreScreen->nameEntry = true;
    game.state = STATE_ENTER_NAME;
    return true;
}

// Every level solved: name entry if the result ranks, the high scores, then the start menu.
static void finishRun(CGame& game)
{
    stopPlay(game);
    if (!offerRunResult(game))
        game.state = STATE_HIGHSCORES;
    game.noGameStarted = true;
}

static void openLevelList(CGame& game)
{
    game.level->progress->read();
    game.level->levelSelectScreen->refresh(*game.level->progress);
    game.level->showSolvableIn(*game.level->levelSelectScreen);
    game.state = STATE_LEVEL_SELECT;
}

// W in the level list: the level's best play, watched in the game; a replay that cannot be
// played keeps the list, with the reason under it.
static void watchReplayOfLevel(CGame& game, int levelNumber)
{
    const std::string path = replayGamePath(levelNumber);
    SReplay replay;
    std::string reason;
    if (!readPlayableReplay(path, replay, reason) || replay.level != levelNumber ||
        !game.replay.startWatch(game, replay, false, reason)) {
        if (reason.empty())
            reason = "it is the replay of another level";
        std::fprintf(stderr, "replay: %s: %s\n", path.c_str(), reason.c_str());
        game.level->levelSelectScreen->statusText = "Cannot watch level " + std::to_string(levelNumber) + ": " + reason;
        return;
    }
}

// What the in-game menu chose to end the run with, once its result has been named.
static void carryOutLeave(CGame& game, int action)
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

// Leaving a run from the in-game menu (after its question, when there was one): a result that
// ranks is named first.
static void leaveRun(CGame& game, int action)
{
    if (offerRunResult(game)) {
        game.leaveAfterNameEntry = action;
        return;
    }
    carryOutLeave(game, action);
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

void CGame::keyboard(unsigned char key, int, int)
{
    if (exitChosen(level))
        return;
    const int previousState = state;
    switch (state) {
    case STATE_START_MENU: {
        state = level->startMenu->handleKey(key);
        if (state == STATE_PLAYING) {
            noGameStarted = false;
            startGame(*this);
        } else if (state == STATE_LEVEL_SELECT) {
            openLevelList(*this);
        }
        break;
    }
    case STATE_LEVEL_SELECT: {
        const int chosen = level->levelSelectScreen->handleKey(key);
        if (chosen == LEVEL_SELECT_BACK)
            state = noGameStarted ? STATE_START_MENU : STATE_GAME_MENU;
        else if (chosen == LEVEL_SELECT_WATCH)
            watchReplayOfLevel(*this, level->levelSelectScreen->highlightedLevel());
        else if (chosen > 0)
            startGameAtLevel(*this, chosen);
        break;
    }
    case STATE_OPTIONS: {
        int result = level->optionsScreen->handleKey(key);
        if (result == 0) {
            takeSettingsFromOptions(*level->optionsScreen, currentSettings());
            rememberSettings();
        }
        if (result == 0 || result == -1)
            state = noGameStarted ? STATE_START_MENU : STATE_GAME_MENU;
        else
            state = result;
        break;
    }
    case STATE_HIGHSCORES:
        // A name panel left with "Not yet" and opened again from the menu takes typing at once.
        state = menuOfOrigin(
            level->highScoreScreen->handleKey(key, level->highScoreScreen->nameEntry), noGameStarted);
        // The list after naming the result of a run being left: then on to where the player went.
        if (leaveAfterNameEntry != LEAVE_NONE && state != STATE_HIGHSCORES)
            carryOutLeave(*this, leaveAfterNameEntry);
        break;
    case STATE_LOAD: {
        int result = level->loadSaveScreen->handleKey(key, true);
        state = menuOfOrigin(result, noGameStarted);
        if (result == LOADSAVE_PERFORM) {
            // A file that cannot be read keeps the player here, with the reason, and the
            // running game as it was.
            const std::string path = level->loadSaveScreen->chosenPath;
            SavedGame saved;
            std::string reason;
            if (!level->readSave(path.c_str(), saved, &reason) || !worldTakesSave(saved, path, reason)) {
                level->loadSaveScreen->refreshList();
                level->loadSaveScreen->statusText = reason;
                state = STATE_LOAD;
                break;
            }
            noGameStarted = false;
            // Start a new game, fill it from the file, and only then start the music.
            glEnable(GL_LIGHTING);
            level->newGame();
            level->highScoreScreen->forgetEnteredResult();
            const float* s = level->playerStart;
            CPlayer* fresh = new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
            delete player;
            player = fresh;
            level->applySave(player, saved, path.c_str());
            movesAtLastSave = level->moveCount;
            level->hud->message.show("Loaded");
            soundCommand("play mynin repeat");
            warpCursor(LOOK_CENTRE_X, LOOK_CENTRE_Y);
            state = STATE_PLAYING;
        }
        break;
    }
    case STATE_PLAYING:
        if (handlePlayKey(*this, key))
            break;
        if ((key == KEY_ESCAPE || key == '\r') && level->gameFinished()) {
            finishRun(*this);
        } else if (key == KEY_ESCAPE) {
            // Escape pauses: the run goes on from the menu.
            stopPlay(*this);
            state = STATE_GAME_MENU;
        }
        else if (key == 'q' || key == 'Q')
            player->startQuarterTurn(-1);
        else if (key == 'e' || key == 'E')
            player->startQuarterTurn(1);
        else if (currentSettings().stepMovement)
            pressStepKey(stepMover, key);
        break;
    case STATE_GAME_MENU: {
        level->gameMenu->unsavedProgress = level->moveCount != movesAtLastSave;
        int result = level->gameMenu->handleKey(key);
        switch (result) {
        case 0:
            // Level files changed meanwhile into ones the game cannot read: the running game
            // stays, and the player is told why.
            if (newWorldPossible(*level))
                leaveRun(*this, LEAVE_NEW_GAME);
            break;
        case 1:
            leaveRun(*this, LEAVE_LOAD);
            break;
        case GAME_MENU_LEVELS:
            leaveRun(*this, LEAVE_LEVELS);
            break;
        case 2:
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
            // Exit was chosen: the run's result is named before the credits roll.
            if (level->gameMenu->exitChosen) {
                level->gameMenu->exitChosen = false;
                leaveRun(*this, LEAVE_EXIT);
            }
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
        // Named, put off or skipped: a run being left goes on to where the player went (after
        // the list, when the name went into it).
        if (leaveAfterNameEntry != LEAVE_NONE && state != STATE_ENTER_NAME && state != STATE_HIGHSCORES)
            carryOutLeave(*this, leaveAfterNameEntry);
        break;
    case STATE_SAVE: {
        int result = level->loadSaveScreen->handleKey(key, true);
        state = menuOfOrigin(result, noGameStarted);
        if (result == LOADSAVE_PERFORM) {
            // A save that cannot be written keeps the player here, with the reason.
            std::string reason;
            if (!level->save(player, level->loadSaveScreen->chosenPath.c_str(), &reason)) {
                level->loadSaveScreen->refreshList();
                level->loadSaveScreen->statusText = reason;
                state = STATE_SAVE;
                break;
            }
            noGameStarted = false;
            glEnable(GL_LIGHTING);
            movesAtLastSave = level->moveCount;
            level->hud->message.show("Saved");
            soundCommand("play mynin repeat");
            warpCursor(LOOK_CENTRE_X, LOOK_CENTRE_Y);
            state = STATE_PLAYING;
        } else if (result == LOADSAVE_STAY) {
            state = STATE_SAVE;
        }
        break;
    }
    default:
        break;
    }
    if (state != previousState)
        enteredState(previousState);
}

// Each screen shows afresh when it is entered: the in-game menu on "Resume", the options with
// the settings in force, the load and save lists re-read with the focus where it belongs.
void CGame::enteredState(int previousState)
{
    forgetKeyRepeat();
    switch (state) {
    case STATE_GAME_MENU:
        level->gameMenu->open();
        break;
    case STATE_OPTIONS:
        // The movement setting can change outside the screen (the settings file, the tests).
        level->optionsScreen->stepMovement = currentSettings().stepMovement;
        level->optionsScreen->open();
        break;
    case STATE_LOAD:
    case STATE_SAVE:
        if (previousState != STATE_LOAD && previousState != STATE_SAVE)
            level->loadSaveScreen->open(state == STATE_LOAD);
        break;
    default:
        break;
    }
}

// A menu key held down repeats; in play the walking keys are read as held instead.
void CGame::repeatHeldKey()
{
    if (state == STATE_PLAYING) {
        forgetKeyRepeat();
        return;
    }
    int code = 0;
    bool isSpecial = false;
    if (!takeKeyRepeat(code, isSpecial))
        return;
    if (isSpecial)
        special(code, 0, 0);
    else
        keyboard(static_cast<unsigned char>(code), 0, 0);
}

void CGame::special(int key, int, int)
{
    if (exitChosen(level))
        return;
    if (key == GLUT_KEY_F11) {
        switchGameWindowMode(*this);
        return;
    }
    if (key == GLUT_KEY_F9) {
        screenshotWanted = true;  // taken from the next frame, before it is shown
        return;
    }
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
        else
            level->levelSelectScreen->handleSpecialKey(key);
        break;
    case STATE_PLAYING:
        if (handlePlaySpecialKey(*this, key))
            break;
        if (currentSettings().stepMovement && pressStepSpecialKey(stepMover, *player, key))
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
            quickSaveResult = level->save(player, AUTOSAVE_PATH, &quickSaveReason);
            if (quickSaveResult)
                movesAtLastSave = level->moveCount;
            level->hud->message.show(quickSaveResult ? "Saved" : "Quick save failed: " + quickSaveReason);
            break;
        case GLUT_KEY_F12:
            quickLoadResult = level->load(player, AUTOSAVE_PATH, &quickLoadReason);
            if (quickLoadResult)
                movesAtLastSave = level->moveCount;
            level->hud->message.show(quickLoadResult ? "Loaded" : "Quick load failed: " + quickLoadReason);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}
