// Credits roll: the name picture scrolls through, the web picture rises to the middle and fades.
#include "CreditsScreen.h"

#include <GL/gl.h>


namespace {
const float SCROLL_STEP = 2.0f;
const float NAME_SCROLL_END = 700.0f;
const float WEB_SCROLL_END = 350.0f;
}  // namespace

CCreditsScreen::CCreditsScreen(int name, int web)
    : nameTexture(name), webTexture(web), scrollOffset(0.0f), fadeAlpha(255), nameDone(false),
      webArrived(false), finished(false) {}

void CCreditsScreen::advance(int steps) {
    for (int i = steps; i > 0 && !finished; --i)
        advanceCredits();
}

void CCreditsScreen::drawCredits(CTextureManager* textures) {
    beginOverlay();
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glColor4ub(0, 0, 0, fadeAlpha);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);

    int offset = static_cast<int>(scrollOffset);
    if (!nameDone)
        drawPicture(textures, nameTexture, 200, 600 - offset, 600, 700 - offset);
    else if (!finished)
        drawPicture(textures, webTexture, 100, 600 - offset, 700, 700 - offset);

    glPopMatrix();
    endOverlay();
}

// One fiftieth-of-a-second step: the name scrolls through, then the web picture rises to the
// middle, then it fades out.
void CCreditsScreen::advanceCredits() {
    if (!nameDone && !webArrived) {
        scrollOffset += SCROLL_STEP;
        if (scrollOffset > NAME_SCROLL_END) {
            nameDone = true;
            scrollOffset = 0.0f;
        }
    } else if (nameDone && !webArrived) {
        scrollOffset += SCROLL_STEP;
        if (scrollOffset > WEB_SCROLL_END) webArrived = true;
    } else if (!finished) {
        if (fadeAlpha > 0) --fadeAlpha;
        if (fadeAlpha == 0) finished = true;
    }
}
