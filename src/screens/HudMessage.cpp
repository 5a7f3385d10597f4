// HUD message: text, the clock tick it disappears at, and its box.
#include "HudMessage.h"

#include <GL/gl.h>

#include "BitmapFont.h"
#include "Clock.h"
#include "OverlayText.h"

CHudMessage::CHudMessage() : until(0) {}

void CHudMessage::show(const std::string& shown, double seconds) {
    text = shown;
    // The end tick is now plus seconds times the tick rate: 2 seconds at 10,000,000 ticks per
    // second ends 20,000,000 ticks from now.
    until = queryPerformanceCounter() +
            static_cast<int64_t>(seconds * static_cast<double>(queryPerformanceFrequency()));
}

std::string CHudMessage::current() const {
    // Empty text or a reached deadline gives an empty string, which draw takes as nothing to show.
    if (text.empty() || queryPerformanceCounter() >= until) return std::string();
    return text;
}

void CHudMessage::draw() const {
    std::string shown = current();
    if (shown.empty()) return;
    OverlayFont font = overlayFont();
    // The text is cut to 700 before measuring, so the box, 12 wider on each side and centred on
    // 400, stays inside the overlay.
    shown = fitOverlayText(font, shown, 700);
    int width = overlayTextWidth(font, shown);
    int height = overlayLineHeight(font);
    int left = 400 - width / 2 - 12, right = 400 + width / 2 + 12;
    int top = 30, bottom = 30 + height + 10;
    glColor4ub(0, 0, 0, 220);
    glBegin(GL_QUADS);
    glVertex2i(left, top);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glEnd();
    glColor3ub(255, 255, 255);
    glRasterPos2i(400 - width / 2, bottom - 5 - overlayDescent(font) - 1);
    for (char c : shown) drawBitmapCharacter(font.glutFont, static_cast<unsigned char>(c));
}
