// Start menu: the loading picture fades in and dims, the title drops in, five entries follow.
#pragma once

#include <cstdint>

#include "Screen.h"

class CStartMenu : public CScreen {
public:
    int loadingTexture;
    int titleTexture;
    int exitTexture;
    int newGameTexture;
    int loadGameTexture;
    int saveGameTexture;  // stored, not drawn
    int highScoreTexture;
    int optionsTexture;
    int levelsTexture = -1;  // the "Levels" entry (the level list)

    int fadeLevel[3];     // grey of the loading picture, all three equal
    int titleY;           // top edge of the title picture
    int highlight;        // 0 new game, 1 load game, 2 high score, 3 options, 4 levels, 5 exit
    bool fadingIn;
    bool fadingOut;
    bool menuActive;
    bool exitChosen;
    bool selectionMoved;
    bool titleSoundPending;
    int64_t startCount;
    int64_t counterFrequency;

    CStartMenu(int loading, int title, int exitPicture, int newGame, int loadGame, int saveGame,
               int highScore, int options);

    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    // Returns the next game state: 0 stay, 1 options, 2 high scores, 3 load, 4 new game,
    // 8 the level list.
    int handleKey(GameKey key);
    // Highlights the entry under the pointer (overlay coordinates); true when there is one.
    bool pointAt(int x, int y);

    // One frame of the fade and title animation (the part of draw that does not touch GL).
    void advanceFade();
    void advanceTitle();
};
