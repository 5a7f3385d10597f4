// In-game head-up display: level, playing time, moves (cells walked) and pushes as digit
// pictures, and the optional
// technical panel with four switches and a frame-rate tacho.
#pragma once

#include <ctime>

#include "HudMessage.h"
#include "Screen.h"

class CHud : public CScreen {
public:
    int infoTexture;
    int digitTextures[10];
    int colonTexture;
    int techDisplayTexture;
    int trueTexture;
    int falseTexture;
    int tachoTexture;
    int arrowTexture;

    float needleAngle;  // degrees, kept from frame to frame
    float hudTop;       // y offset of the display (500)
    CHudMessage message;  // "Saved", "Loaded" or why not, for a moment after F8 or F12

    CHud(int info, int no0, int no1, int no2, int no3, int no4, int no5, int no6, int no7, int no8,
         int no9, int colon, int techDisplay, int trueTexture, int falseTexture, int tacho,
         int arrow);

    // moveCount fills the MOVES box; pushCount, when not negative, the PUSHES box beside it.
    void drawHud(CTextureManager* textures, bool showTechInfo, time_t levelStartTime, int moveCount,
                 int currentLevel, bool multitextureEnabled, bool lightmapsEnabled,
                 bool occlusionOn, bool autosave, float fps, int pushCount = -1);

    // Moves the needle one frame towards the angle for this frame rate.
    void stepNeedle(float fps);
    // The needle's steps of one update (it is drawn where it stands).
    void advanceNeedle(int steps, float fps);
    // The digit shown for a value that should be 0..9: 9 above, 0 below.
    static int clampDigit(int value);
    // The digits the display shows: 2 for the level, 6 for h h m m s s, 5 for the moves.
    static void levelDigits(int level, int out[2]);
    static void timeDigits(long seconds, int out[6]);
    static void moveDigits(int moves, int out[5]);

private:
    void drawDigit(CTextureManager* textures, int digit, int left);
};
