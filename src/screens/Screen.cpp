// Overlay space and the drawing pieces shared by every screen.
#include "Screen.h"

const char* const CLICK_SOUND = "sounds/button.wav";

CScreen::CScreen() { kind = KIND_SCREEN; }

void CScreen::draw(CPlayer*, CTextureManager*, float*) {}

void CScreen::beginOverlay() {}
void CScreen::endOverlay() {}
void CScreen::bindTexture(CTextureManager*, int) {}
void CScreen::drawPicture(CTextureManager*, int, int, int, int, int) {}
void CScreen::setHighlightColour(bool) {}
void CScreen::playClick(bool&) {}
void CScreen::drawPanel(int, int, int, int) {}
void CScreen::drawLoop(int, int, int, int, unsigned char) {}
void CScreen::drawFilledRect(int, int, int, int) {}
void CScreen::drawText(void*, int, int, const char*) {}
