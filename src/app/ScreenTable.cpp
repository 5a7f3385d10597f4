// The rows of the screen table, in the order of the game states.
#include "ScreenTable.h"

#include "Game.h"
#include "GameMenu.h"
#include "GameState.h"
#include "HighScoreScreen.h"
#include "Level.h"
#include "LevelSelectScreen.h"
#include "LoadSaveScreen.h"
#include "OptionsScreen.h"
#include "ScreenActions.h"
#include "Settings.h"
#include "StartMenu.h"

namespace {
CObject* startMenuScreen(CLevel& level) { return level.startMenu; }
CObject* optionsScreen(CLevel& level) { return level.optionsScreen; }
CObject* highScoreScreen(CLevel& level) { return level.highScoreScreen; }
CObject* loadSaveScreen(CLevel& level) { return level.loadSaveScreen; }
CObject* gameMenuScreen(CLevel& level) { return level.gameMenu; }
CObject* levelListScreen(CLevel& level) { return level.levelSelectScreen.get(); }

// Each screen shows afresh when it is entered: the in-game menu on "Resume", the options with
// the settings in force, the load and save lists re-read with the focus where it belongs.
void openGameMenu(CGame& game, int)
{
    game.level->gameMenu->open();
}

void openOptions(CGame& game, int)
{
    // The movement setting can change outside the screen (the settings file, the tests).
    game.level->optionsScreen->stepMovement = currentSettings().stepMovement;
    game.level->optionsScreen->open();
}

// Between load and save the list stays as it is.
void openLoadList(CGame& game, int previousState)
{
    if (previousState != STATE_LOAD && previousState != STATE_SAVE)
        game.level->loadSaveScreen->open(true);
}

void openSaveList(CGame& game, int previousState)
{
    if (previousState != STATE_LOAD && previousState != STATE_SAVE)
        game.level->loadSaveScreen->open(false);
}

// state, screen, over the menu of origin, world before a game, open, key, pointer
const SScreenRow SCREEN_ROWS[] = {
    {STATE_START_MENU, startMenuScreen, false, false, nullptr, startMenuKey, startMenuPoint},
    {STATE_OPTIONS, optionsScreen, true, false, openOptions, optionsKey, optionsPoint},
    {STATE_HIGHSCORES, highScoreScreen, true, false, nullptr, highScoresKey, highScoresPoint},
    {STATE_LOAD, loadSaveScreen, true, false, openLoadList, loadKey, loadSavePoint},
    {STATE_PLAYING, nullptr, false, true, nullptr, playKey, nullptr},
    {STATE_GAME_MENU, gameMenuScreen, false, false, openGameMenu, gameMenuKey, gameMenuPoint},
    {STATE_ENTER_NAME, highScoreScreen, false, true, nullptr, nameEntryKey, highScoresPoint},
    {STATE_SAVE, loadSaveScreen, true, false, openSaveList, saveKey, loadSavePoint},
    {STATE_LEVEL_SELECT, levelListScreen, true, false, nullptr, levelListKey, nullptr},
};

const SScreenRow NO_ROW = {-1, nullptr, false, false, nullptr, nullptr, nullptr};
}

const SScreenRow& screenRow(int state)
{
    for (const SScreenRow& row : SCREEN_ROWS)
        if (row.state == state)
            return row;
    return NO_ROW;
}
