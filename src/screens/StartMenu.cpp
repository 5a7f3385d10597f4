// Start menu: fade of the loading picture, the dropping title and the five entries.
#include "StartMenu.h"

#include "AnimationSteps.h"

#include <GL/gl.h>

#include <cstdlib>

#include "Clock.h"
#include "Sound.h"

namespace {
const int ENTRY_COUNT = 6;
const int FADE_IN_STEP = 3;
const int FADE_OUT_STEP = 6;
const int FADE_FULL = 255;
const int FADE_DIMMED = 40;
const float HOLD_SECONDS = 1.4f;
const int TITLE_REST_Y = 5;
const char* const TITLE_SOUND = "sounds/title.wav";

// Rectangles of the entries, in highlight order.
struct EntryBox {
    int top;
    int bottom;
};
// The first five stand on the blackboard of the background picture, Exit below it.
const EntryBox ENTRY_BOXES[ENTRY_COUNT] = {{150, 175}, {181, 206}, {212, 237}, {243, 268}, {274, 299}, {495, 520}};
}  // namespace

CStartMenu::CStartMenu(int loading, int title, int exitPicture, int newGame, int loadGame,
                       int saveGame, int highScore, int options)
    : loadingTexture(loading), titleTexture(title), exitTexture(exitPicture),
      newGameTexture(newGame), loadGameTexture(loadGame), saveGameTexture(saveGame),
      highScoreTexture(highScore), optionsTexture(options), fadeLevel{0, 0, 0}, titleY(-100),
      highlight(0), fadingIn(true), fadingOut(false), menuActive(false), exitChosen(false),
      selectionMoved(false), titleSoundPending(true) {
    startCount = queryPerformanceCounter();
    counterFrequency = queryPerformanceFrequency();
    if (counterFrequency <= 0) counterFrequency = 1;
}

void CStartMenu::advanceFade() {
    int level = fadeLevel[0];
    if (fadingIn && level < FADE_FULL) {
        level += FADE_IN_STEP;
    } else if (fadingOut && level > FADE_DIMMED) {
        level -= FADE_OUT_STEP;
    } else if (level == FADE_FULL) {
        float seconds = static_cast<float>(queryPerformanceCounter() - startCount) /
                        static_cast<float>(counterFrequency);
        if (seconds >= HOLD_SECONDS) {
            fadingIn = false;
            fadingOut = true;
        }
    } else if (fadingOut && level <= FADE_DIMMED) {
        fadingOut = false;
        menuActive = true;
    }
    fadeLevel[0] = fadeLevel[1] = fadeLevel[2] = level;
}

void CStartMenu::advanceTitle() {
    if (titleY >= TITLE_REST_Y) {
        titleY = TITLE_REST_Y;
        if (titleSoundPending) {
            titleSoundPending = false;
            playFileSound(TITLE_SOUND);
        }
    } else {
        titleY = static_cast<int>(titleY + (std::abs(titleY) + 5) / 1.3);
    }
}

void CStartMenu::draw(CPlayer*, CTextureManager* textures, float*) {
    beginOverlay();
    glEnable(GL_TEXTURE_2D);  // the pictures are textured whatever the world left behind
    for (int i = animationStepsThisFrame(); i > 0; --i)
        advanceFade();

    if (menuActive) {
        const int pictures[ENTRY_COUNT] = {newGameTexture, loadGameTexture, highScoreTexture,
                                           optionsTexture, levelsTexture, exitTexture};
        for (int i = 0; i < ENTRY_COUNT; ++i) {
            drawEntry(textures, pictures[i], i == highlight, selectionMoved, 120,
                      ENTRY_BOXES[i].top, 370, ENTRY_BOXES[i].bottom);
        }
    }

    glColor3ub(fadeLevel[0], fadeLevel[1], fadeLevel[2]);
    drawPicture(textures, loadingTexture, 0, 106, 800, 495);

    if (fadingOut || menuActive) {
        for (int i = animationStepsThisFrame(); i > 0; --i)
            advanceTitle();
        glColor3ub(180, 180, 180);
        drawPicture(textures, titleTexture, 0, titleY, 800, titleY + 90);
    }
    endOverlay();
}

int CStartMenu::handleKey(GameKey key) {
    if (!menuActive) return 0;
    switch (static_cast<int>(key)) {
    case GAME_KEY_ENTER: {
        if (highlight == ENTRY_COUNT - 1) {
            exitChosen = true;
            return 0;
        }
        // new game, load, high scores, options, the level list; the highlight stays where it
        // is, so coming back from a screen shows the entry that opened it
        const int nextState[ENTRY_COUNT - 1] = {4, 3, 2, 1, 8};
        return nextState[highlight];
    }
    case GAME_KEY_UP:
    case 'e':  // the menus take the letters d, e, f and g as the arrows
        selectionMoved = true;
        highlight = highlight == 0 ? ENTRY_COUNT - 1 : highlight - 1;
        return 0;
    case GAME_KEY_DOWN:
    case 'g':
        selectionMoved = true;
        highlight = highlight == ENTRY_COUNT - 1 ? 0 : highlight + 1;
        return 0;
    default:
        return 0;
    }
}

bool CStartMenu::pointAt(int x, int y) {
    if (!menuActive || x < 120 || x >= 370) return false;
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        if (y < ENTRY_BOXES[i].top || y >= ENTRY_BOXES[i].bottom) continue;
        if (i != highlight) selectionMoved = true;
        highlight = i;
        return true;
    }
    return false;
}
