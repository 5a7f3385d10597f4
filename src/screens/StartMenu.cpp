// Start menu.
#include "StartMenu.h"

CStartMenu::CStartMenu(int loading, int title, int exitPicture, int newGame, int loadGame,
                       int saveGame, int highScore, int options)
    : loadingTexture(loading), titleTexture(title), exitTexture(exitPicture),
      newGameTexture(newGame), loadGameTexture(loadGame), saveGameTexture(saveGame),
      highScoreTexture(highScore), optionsTexture(options), fadeLevel{0, 0, 0}, titleY(-100),
      highlight(0), fadingIn(true), fadingOut(false), menuActive(false), exitChosen(false),
      selectionMoved(false), titleSoundPending(true), startCount(0), counterFrequency(1) {}

void CStartMenu::draw(CPlayer*, CTextureManager*, float*) {}
int CStartMenu::handleKey(unsigned char) { return 0; }
void CStartMenu::advanceFade() {}
void CStartMenu::advanceTitle() {}
