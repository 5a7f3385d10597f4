// In-game menu: darkened scene, title and six entries.
#include "GameMenu.h"

#include <GL/gl.h>

namespace {
const int ENTRY_COUNT = 6;
const int EXIT_ENTRY = 5;
const int ENTRY_TOPS[ENTRY_COUNT] = {150, 190, 230, 270, 310, 470};
const int ENTRY_HEIGHT = 25;
}  // namespace

CGameMenu::CGameMenu(int title, int exitPicture, int newGame, int loadGame, int saveGame,
                     int highScore, int options)
    : titleTexture(title), exitTexture(exitPicture), newGameTexture(newGame),
      loadGameTexture(loadGame), saveGameTexture(saveGame), highScoreTexture(highScore),
      optionsTexture(options), highlight(0), selectionMoved(true), exitChosen(false) {}

void CGameMenu::draw(CPlayer*, CTextureManager* textures, float*) {
    beginOverlay();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);

    glColor4ub(0, 0, 0, 150);
    drawFilledRect(0, 0, 800, 600);

    glEnable(GL_TEXTURE_2D);
    glColor3ub(150, 150, 150);
    drawPicture(textures, titleTexture, 0, 5, 800, 95);

    const int pictures[ENTRY_COUNT] = {newGameTexture,   loadGameTexture, saveGameTexture,
                                       highScoreTexture, optionsTexture,  exitTexture};
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        drawEntry(textures, pictures[i], i == highlight, selectionMoved, 120, ENTRY_TOPS[i], 370,
                  ENTRY_TOPS[i] + ENTRY_HEIGHT);
    }

    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    endOverlay();
}

int CGameMenu::handleKey(unsigned char key) {
    int result = GAME_MENU_STAY;
    switch (key) {
    case 13:
        if (highlight == EXIT_ENTRY) {
            exitChosen = true;
            result = GAME_MENU_STAY;
        } else {
            result = highlight;
        }
        break;
    case 27:
        result = GAME_MENU_RESUME;
        break;
    case 101:
        selectionMoved = true;
        highlight = highlight == 0 ? ENTRY_COUNT - 1 : highlight - 1;
        break;
    case 103:
        selectionMoved = true;
        highlight = (highlight + 1) % ENTRY_COUNT;
        break;
    default:
        break;
    }
    if (result != GAME_MENU_STAY) highlight = 0;
    return result;
}
