// In-game menu.
#include "GameMenu.h"

CGameMenu::CGameMenu(int title, int exitPicture, int newGame, int loadGame, int saveGame,
                     int highScore, int options)
    : titleTexture(title), exitTexture(exitPicture), newGameTexture(newGame),
      loadGameTexture(loadGame), saveGameTexture(saveGame), highScoreTexture(highScore),
      optionsTexture(options), highlight(0), selectionMoved(true), exitChosen(false) {}

void CGameMenu::draw(CPlayer*, CTextureManager*, float*) {}
int CGameMenu::handleKey(unsigned char) { return GAME_MENU_STAY; }
