// Head-up display.
#include "Hud.h"

CHud::CHud(int info, int no0, int no1, int no2, int no3, int no4, int no5, int no6, int no7,
           int no8, int no9, int colon, int techDisplay, int trueTex, int falseTex, int tacho,
           int arrow)
    : infoTexture(info), digitTextures{no0, no1, no2, no3, no4, no5, no6, no7, no8, no9},
      colonTexture(colon), techDisplayTexture(techDisplay), trueTexture(trueTex),
      falseTexture(falseTex), tachoTexture(tacho), arrowTexture(arrow), needleAngle(0.0f),
      hudTop(500.0f) {}

void CHud::drawHud(CTextureManager*, bool, time_t, int, int, bool, bool, bool, bool, float) {}
void CHud::stepNeedle(float) {}
int CHud::clampDigit(int value) { return value; }
void CHud::levelDigits(int, int[2]) {}
void CHud::timeDigits(long, int[6]) {}
void CHud::moveDigits(int, int[5]) {}
void CHud::drawDigit(CTextureManager*, int, int) {}
