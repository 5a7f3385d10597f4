// The application's states: which screen is shown and receives keys.
#pragma once

enum GameState {
    STATE_START_MENU = 0,
    STATE_OPTIONS = 1,
    STATE_HIGHSCORES = 2,
    STATE_LOAD = 3,
    STATE_PLAYING = 4,
    STATE_GAME_MENU = 5,
    STATE_ENTER_NAME = 6,
    STATE_SAVE = 7,
    STATE_LEVEL_SELECT = 8,
};
