// The frame rate as a number in the dial of the HUD's technical panel, under the needle.
#pragma once

#include <string>

#include "Screen.h"

class CFrameRateNumber : public CScreen {
public:
    // "60": whole frames a second, never below 0, at most 9999.
    static std::string text(float fps);
    void drawNumber(float fps);
};
