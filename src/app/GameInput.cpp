// The key actions of the menus and their screens (rows of the screen table): the screen
// handles the key, and its result picks the next state.
#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "Game.h"
#include "GameMenu.h"
#include "GameRun.h"
#include "HighScoreScreen.h"
#include "Hud.h"
#include "Level.h"
#include "LevelSelectScreen.h"
#include "LoadSaveScreen.h"
#include "OptionsScreen.h"
#include "Player.h"
#include "SavedGame.h"
#include "ScreenActions.h"
#include "Settings.h"
#include "StartMenu.h"

namespace {
// A sub-screen's "leave" result goes back to the menu it was opened from.
int menuOfOrigin(int result, bool noGameStarted)
{
    if (result == STATE_START_MENU && !noGameStarted)
        return STATE_GAME_MENU;
    return result;
}

int menuOfOrigin(const CGame& game)
{
    return game.noGameStarted ? STATE_START_MENU : STATE_GAME_MENU;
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

// A new game filled from the chosen save; a file that cannot be read keeps the player on the
// list, with the reason, and the running game as it was.
void loadChosenSave(CGame& game)
{
    CLevel* level = game.level;
    const std::string path = level->loadSaveScreen->chosenPath;
    SavedGame saved;
    std::string reason;
    if (!level->readSave(path.c_str(), saved, &reason) || !worldTakesSave(saved, path, reason)) {
        level->loadSaveScreen->refreshList();
        level->loadSaveScreen->statusText = reason;
        game.state = STATE_LOAD;
        return;
    }
    game.noGameStarted = false;
    // Start a new game, fill it from the file, and only then start the music.
    glEnable(GL_LIGHTING);
    level->newGame();
    level->highScoreScreen->forgetEnteredResult();
    const float* s = level->playerStart;
    CPlayer* fresh = new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
    delete game.player;
    game.player = fresh;
    level->applySave(game.player, saved, path.c_str());
    game.movesAtLastSave = level->moveCount;
    level->hud->message.show("Loaded");
    enterPlay(game);
}

// The run saved into the chosen file, and back into play; a save that cannot be written keeps
// the player on the list, with the reason.
void saveToChosenFile(CGame& game)
{
    CLevel* level = game.level;
    std::string reason;
    if (!level->save(game.player, level->loadSaveScreen->chosenPath.c_str(), &reason)) {
        level->loadSaveScreen->refreshList();
        level->loadSaveScreen->statusText = reason;
        game.state = STATE_SAVE;
        return;
    }
    game.noGameStarted = false;
    game.movesAtLastSave = level->moveCount;
    level->hud->message.show("Saved");
    enterPlay(game);
}
}

void startMenuKey(CGame& game, GameKey key)
{
    game.state = game.level->startMenu->handleKey(key);
    if (game.state == STATE_PLAYING) {
        game.noGameStarted = false;
        startGame(game);
    } else if (game.state == STATE_LEVEL_SELECT) {
        openLevelList(game);
    }
}

void levelListKey(CGame& game, GameKey key)
{
    const int chosen = game.level->levelSelectScreen->handleKey(key);
    if (chosen == LEVEL_SELECT_BACK)
        game.state = menuOfOrigin(game);
    else if (chosen == LEVEL_SELECT_WATCH)
        watchReplayOfLevel(game, game.level->levelSelectScreen->highlightedLevel());
    else if (chosen > 0)
        startGameAtLevel(game, chosen);
}

void optionsKey(CGame& game, GameKey key)
{
    const int result = game.level->optionsScreen->handleKey(key);
    if (result == 0) {
        takeSettingsFromOptions(*game.level->optionsScreen, currentSettings());
        rememberSettings();
    }
    if (result == 0 || result == -1)
        game.state = menuOfOrigin(game);
    else
        game.state = result;
}

void highScoresKey(CGame& game, GameKey key)
{
    CHighScoreScreen& screen = *game.level->highScoreScreen;
    // The arrows only move the focus of a name panel shown here; they never change the screen.
    if (!isCharacterKey(key)) {
        screen.handleKey(key);
        return;
    }
    // A name panel left with "Not yet" and opened again from the menu takes typing at once.
    game.state = menuOfOrigin(screen.handleKey(key), game.noGameStarted);
    // The list after naming the result of a run being left: then on to where the player went.
    if (game.leaveAfterNameEntry != LEAVE_NONE && game.state != STATE_HIGHSCORES)
        carryOutLeave(game, game.leaveAfterNameEntry);
}

void nameEntryKey(CGame& game, GameKey key)
{
    CHighScoreScreen& screen = *game.level->highScoreScreen;
    if (!isCharacterKey(key)) {
        screen.handleKey(key);  // the arrows move the focus
        return;
    }
    game.state = menuOfOrigin(screen.handleKey(key), game.noGameStarted);
    if ((game.state == STATE_GAME_MENU || game.state == STATE_START_MENU) && screen.nameConfirmed) {
        screen.nameConfirmed = false;
        game.state = STATE_HIGHSCORES;
    }
    // Named, put off or skipped: a run being left goes on to where the player went (after
    // the list, when the name went into it).
    if (game.leaveAfterNameEntry != LEAVE_NONE && game.state != STATE_ENTER_NAME && game.state != STATE_HIGHSCORES)
        carryOutLeave(game, game.leaveAfterNameEntry);
}

void loadKey(CGame& game, GameKey key)
{
    const int result = game.level->loadSaveScreen->handleKey(key);
    game.state = menuOfOrigin(result, game.noGameStarted);
    if (result == LOADSAVE_PERFORM)
        loadChosenSave(game);
}

void saveKey(CGame& game, GameKey key)
{
    const int result = game.level->loadSaveScreen->handleKey(key);
    game.state = menuOfOrigin(result, game.noGameStarted);
    if (result == LOADSAVE_PERFORM)
        saveToChosenFile(game);
    else if (result == LOADSAVE_STAY)
        game.state = STATE_SAVE;
}

void gameMenuKey(CGame& game, GameKey key)
{
    CLevel& level = *game.level;
    level.gameMenu->unsavedProgress = level.moveCount != game.movesAtLastSave;
    switch (level.gameMenu->handleKey(key)) {
    case 0:
        // Level files changed meanwhile into ones the game cannot read: the running game
        // stays, and the player is told why.
        if (newWorldPossible(level))
            leaveRun(game, LEAVE_NEW_GAME);
        break;
    case 1:
        leaveRun(game, LEAVE_LOAD);
        break;
    case GAME_MENU_LEVELS:
        leaveRun(game, LEAVE_LEVELS);
        break;
    case 2:
        game.state = STATE_SAVE;
        break;
    case 3:
        game.state = STATE_HIGHSCORES;
        break;
    case 4:
        game.state = STATE_OPTIONS;
        break;
    case GAME_MENU_RESUME:
        resumePlay(game);
        break;
    default:
        game.state = STATE_GAME_MENU;
        // Exit was chosen: the run's result is named before the credits roll.
        if (level.gameMenu->exitChosen) {
            level.gameMenu->exitChosen = false;
            leaveRun(game, LEAVE_EXIT);
        }
        break;
    }
}
