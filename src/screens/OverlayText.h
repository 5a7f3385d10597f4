// Bitmap text in the 800x600 overlay. GLUT's bitmap fonts keep their pixel size while the
// overlay is stretched to the viewport, so the font is picked by the viewport's size and
// every width and line height is measured in pixels and turned into overlay units: rows and
// columns then never run into each other at any resolution.
#pragma once

#include <string>

struct OverlayFont {
    void* glutFont;
    int pixelHeight;  // ascent plus descent in screen pixels
    int descent;      // pixels below the baseline
};

// The text font for the current viewport: larger as the viewport grows.
OverlayFont overlayFont();
// Width of a text in overlay units (rounded up).
int overlayTextWidth(const OverlayFont& font, const std::string& text);
// The same for a text in a buffer of the caller's: a frame's text measured without a copy.
int overlayTextWidth(const OverlayFont& font, const char* text);
// Distance of two text rows in overlay units, with a little air between them.
int overlayLineHeight(const OverlayFont& font);
// Height of the glyphs below the baseline, in overlay units (rounded up).
int overlayDescent(const OverlayFont& font);
// The longest start of the text, with "..." when cut, that is at most maxWidth units wide.
std::string fitOverlayText(const OverlayFont& font, const std::string& text, int maxWidth);
