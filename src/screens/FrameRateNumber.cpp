// Drawing the frame rate under the tacho's needle, over the technical panel's picture (whose
// "FPS" label stands beside the dial).
#include "FrameRateNumber.h"

#include <GL/gl.h>

#include <cmath>

#include "BitmapFont.h"
#include "OverlayText.h"

namespace {
// The dial's centre; the needle never points into its lower quarter, where the number goes.
const int DIAL_X = 760;
const int NUMBER_BASELINE = 577;
}  // namespace

std::string CFrameRateNumber::text(float fps) {
    const long whole = std::isfinite(fps) && fps > 0.0f ? std::lround(fps < 9999.0f ? fps : 9999.0f) : 0;
    return std::to_string(whole);
}

void CFrameRateNumber::drawNumber(float fps) {
    beginOverlay();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    const std::string number = text(fps);
    // The small font whatever the resolution: the dial is small.
    void* font = bitmapFont8By13();
    const int width = overlayTextWidth(OverlayFont{font, 13, 3}, number);
    glColor3ub(0, 0, 0);
    drawFilledRect(DIAL_X - width / 2 - 2, NUMBER_BASELINE - 11, DIAL_X + width / 2 + 3, NUMBER_BASELINE + 3);
    glColor3ub(255, 255, 255);
    drawText(font, DIAL_X - width / 2, NUMBER_BASELINE, number.c_str());
    endOverlay();
}
