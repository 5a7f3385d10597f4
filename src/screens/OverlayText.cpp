// Font choice and measuring of overlay text from the viewport's size.
#include "BitmapFont.h"
#include "OverlayText.h"

#include <GL/gl.h>

namespace {
const int OVERLAY_WIDTH = 800;
const int OVERLAY_HEIGHT = 600;
const int ROW_AIR_PIXELS = 5;

// Reads the viewport in use; a width or height that is not positive falls back to 800 or 600, so
// no later division by the viewport's size is ever by zero.
void viewportSize(int& width, int& height) {
    GLint viewport[4] = {0, 0, OVERLAY_WIDTH, OVERLAY_HEIGHT};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2] > 0 ? viewport[2] : OVERLAY_WIDTH;
    height = viewport[3] > 0 ? viewport[3] : OVERLAY_HEIGHT;
}

// Ceiling of pixels * overlaySize / viewportPixels: 100 pixels in a 1280-pixel-wide viewport give
// (80000 + 1279) / 1280 = 63 units, where the exact value is 62.5.
int unitsUp(int pixels, int overlaySize, int viewportPixels) {
    return (pixels * overlaySize + viewportPixels - 1) / viewportPixels;
}
}  // namespace

OverlayFont overlayFont() {
    int width, height;
    viewportSize(width, height);
    // Viewports under 600 pixels high get the 8x13 font, those under 768 the 9x15 one, larger ones
    // the 18-pixel Helvetica.
    if (height < 600) return OverlayFont{bitmapFont8By13(), 13, 3};
    if (height < 768) return OverlayFont{bitmapFont9By15(), 15, 4};
    return OverlayFont{bitmapFontHelvetica18(), 18, 4};
}

int overlayTextWidth(const OverlayFont& font, const char* text) {
    int width, height;
    viewportSize(width, height);
    int pixels = bitmapTextWidth(font.glutFont, text);
    return unitsUp(pixels, OVERLAY_WIDTH, width);
}

int overlayTextWidth(const OverlayFont& font, const std::string& text) {
    return overlayTextWidth(font, text.c_str());
}

int overlayLineHeight(const OverlayFont& font) {
    int width, height;
    viewportSize(width, height);
    return unitsUp(font.pixelHeight + ROW_AIR_PIXELS, OVERLAY_HEIGHT, height);
}

int overlayDescent(const OverlayFont& font) {
    int width, height;
    viewportSize(width, height);
    return unitsUp(font.descent, OVERLAY_HEIGHT, height);
}

std::string fitOverlayText(const OverlayFont& font, const std::string& text, int maxWidth) {
    if (overlayTextWidth(font, text) <= maxWidth) return text;
    // One character comes off the end at a time until the text with "..." fits; if nothing fits,
    // only "..." is returned, even when that is still wider than maxWidth.
    std::string cut = text;
    while (!cut.empty() && overlayTextWidth(font, cut + "...") > maxWidth) cut.pop_back();
    return cut + "...";
}
