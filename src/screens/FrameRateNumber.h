// The frame rate as a number in the dial of the HUD's technical panel, under the needle.
#pragma once

#include <string>

#include "Screen.h"

class CFrameRateNumber : public CScreen {
public:
    // "60 fps"; whole frames, never below 0.
    static std::string text(float fps);
    void drawNumber(float fps);
};
