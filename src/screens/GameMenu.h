// In-game menu: the scene darkened behind the title and six entries.
#pragma once

#include "Screen.h"

// Results of CGameMenu::handleKey besides the entry numbers 0..4.
const int GAME_MENU_STAY = 5;
const int GAME_MENU_RESUME = 6;

class CGameMenu : public CScreen {
public:
    int titleTexture;
    int exitTexture;
    int newGameTexture;
    int loadGameTexture;
    int saveGameTexture;
    int highScoreTexture;
    int optionsTexture;

    int highlight;  // 0 new game, 1 load, 2 save, 3 high score, 4 options, 5 exit
    bool selectionMoved;
    bool exitChosen;

    CGameMenu(int title, int exitPicture, int newGame, int loadGame, int saveGame, int highScore,
              int options);

    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    // Returns 0 new game, 1 load, 2 save, 3 high scores, 4 options, 5 stay, 6 resume (Escape).
    int handleKey(unsigned char key);
};
