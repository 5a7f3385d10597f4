// Credits roll at exit: the first picture scrolls through, the second rises and fades out.
#pragma once

#include "Screen.h"

class CCreditsScreen : public CScreen {
public:
    int nameTexture;
    int webTexture;

    float scrollOffset;
    unsigned char fadeAlpha;
    bool nameDone;
    bool webArrived;
    bool finished;  // the roll has ended; the program may exit

    CCreditsScreen(int name, int web);

    // One frame of the roll: this frame's animation steps, then the picture.
    void drawCredits(CTextureManager* textures);
    // One fiftieth-of-a-second step of the roll.
    void advanceCredits();
};
