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

    // The roll as it stands.
    void drawCredits(CTextureManager* textures);
    // One fiftieth-of-a-second step of the roll.
    void advanceCredits();
    // The roll's steps of one update (drawCredits draws it where it stands).
    void advance(int steps);
};
