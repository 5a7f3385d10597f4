// In-game menu: the scene dimmed behind the title and eight entries on a panel, "Resume" first.
// Entries that would throw away progress made since the last save ask before they act.
#pragma once

#include "Screen.h"

// Results of CGameMenu::handleKey besides the entry numbers 0..4 (0 new game, 1 load,
// 2 save, 3 high scores, 4 options).
const int GAME_MENU_STAY = 5;
const int GAME_MENU_RESUME = 6;
const int GAME_MENU_LEVELS = 7;  // the level list

// Entries in highlight order.
enum GameMenuEntry {
    GAME_ENTRY_RESUME = 0,
    GAME_ENTRY_NEW_GAME,
    GAME_ENTRY_LOAD,
    GAME_ENTRY_SAVE,
    GAME_ENTRY_HIGH_SCORE,
    GAME_ENTRY_OPTIONS,
    GAME_ENTRY_LEVELS,
    GAME_ENTRY_EXIT,
    GAME_ENTRY_COUNT
};

// Choices of the confirmation panel.
const int CONFIRM_CONTINUE = 0;
const int CONFIRM_CANCEL = 1;

class CGameMenu : public CScreen {
public:
    int titleTexture;
    int exitTexture;
    int newGameTexture;
    int loadGameTexture;
    int saveGameTexture;
    int highScoreTexture;
    int optionsTexture;
    int resumeTexture;
    int okTexture;
    int cancelTexture;
    int levelsTexture = -1;  // the "Levels" entry

    int highlight;         // GameMenuEntry
    bool selectionMoved;
    bool exitChosen;
    bool unsavedProgress;  // set by the input dispatch: the game has moves not in any save
    int confirming;        // entry waiting for confirmation, -1 for none
    int confirmChoice;     // CONFIRM_CONTINUE or CONFIRM_CANCEL

    CGameMenu(int title, int exitPicture, int newGame, int loadGame, int saveGame, int highScore,
              int options, int resume = -1, int ok = -1, int cancel = -1);

    // The menu as it shows whenever it opens: "Resume" highlighted, no question open.
    void open();
    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    // Returns 0 new game, 1 load, 2 save, 3 high scores, 4 options, 5 stay, 6 resume,
    // 7 the level list.
    int handleKey(GameKey key);
    // Highlights what lies under the pointer (overlay coordinates); true when that is something
    // a click chooses.
    bool pointAt(int x, int y);

private:
    int choose(int entry);
    int confirmKey(GameKey key);
    void drawConfirmation(CTextureManager* textures);
};
