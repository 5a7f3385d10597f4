// Credits roll.
#include "CreditsScreen.h"

CCreditsScreen::CCreditsScreen(int name, int web)
    : nameTexture(name), webTexture(web), scrollOffset(0.0f), fadeAlpha(255), nameDone(false),
      webArrived(false), finished(false) {}

void CCreditsScreen::drawCredits(CTextureManager*) {}
