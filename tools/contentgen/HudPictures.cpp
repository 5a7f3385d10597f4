// Pictures of the in-game HUD: the two panel frames with windows for the digits,
// indicators and tacho, the digits themselves, the indicator lamps, the dial and its needle.
#include <cmath>
#include <string>

#include "PictureSet.h"

namespace {

const float PI = 3.14159265f;

// Steel frame colour with a light top edge and a darker bottom edge.
ColourFn steel(float top, float bottom) {
    return [=](float, float y) {
        float t = (y - top) / (bottom - top);
        t = std::fmin(1.0f, std::fmax(0.0f, t));
        return mix(rgb(214, 226, 236), rgb(92, 104, 118), t);
    };
}

// A frame ring between two rounded rectangles, drawn as a shape.
void frame(CCanvas& c, float x0, float y0, float x1, float y1, float thickness, float radius) {
    c.paint(
        [=](float x, float y) {
            float outer = roundRectDistance(x, y, x0, y0, x1, y1, radius);
            float inner = roundRectDistance(x, y, x0 + thickness, y0 + thickness, x1 - thickness, y1 - thickness,
                                            std::fmax(0.0f, radius - thickness));
            return std::fmax(outer, -inner);
        },
        x0, y0, x1, y1, steel(y0, y1));
}

// Clears a rectangle to full transparency (a window the HUD draws into from behind).
void window(CCanvas& c, float x0, float y0, float x1, float y1) {
    CMask keep(c.width(), c.height());
    CMask cut = c.maskOf([=](float x, float y) { return roundRectDistance(x, y, x0, y0, x1, y1, 0.0f); }, x0, y0,
                         x1, y1);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) keep.at(x, y) = 1.0f - cut.at(x, y);
    c.multiplyAlpha(keep);
}

void caption(PictureSet& set, CCanvas& c, const std::string& text, float x, float baseline, float em,
             TextAlign align) {
    CMask m = set.sans->render(c, text, x, baseline, em, align);
    c.paintMask(m.dilated(1.0f), rgb(0, 0, 0, 0.7f));
    c.paintMask(m, rgb(170, 220, 255));
}

// info.tga, drawn at (10, 510)-(350, 590) over the backing (18, 518)-(340, 580) and the
// digits: level at x 60-80, time at 140-220, moves at 260-310, all from y 550 to 570.
void makeInfo(PictureSet& set) {
    CCanvas c(512, 128, 340.0f, 80.0f);
    // Tinted glass over the backing, framed by steel.
    c.fillRoundRect(8, 8, 332, 72, 6, rgb(10, 20, 40, 0.35f));
    frame(c, 4, 4, 336, 76, 4, 9);
    struct Box {
        float x0, x1;
        const char* name;
    };
    const Box boxes[] = {{50, 70, "LEVEL"}, {130, 210, "TIME"}, {250, 300, "MOVES"}};
    for (const Box& b : boxes) {
        frame(c, b.x0 - 4, 36, b.x1 + 4, 64, 2.5f, 3);
        c.fillRect(b.x0 - 1.5f, 38.5f, b.x1 + 1.5f, 61.5f, rgb(0, 0, 0, 0.5f));
        caption(set, c, b.name, 0.5f * (b.x0 + b.x1), 30, 11, TextAlign::CENTRE);
    }
    for (const Box& b : boxes) window(c, b.x0, 40, b.x1, 60);
    set.save(c, "info.tga");
}

// tech_Display.tga, drawn at (500, 510)-(800, 590) over the backing (508, 518)-(792, 582),
// the four lamps at x 670-685 and the tacho at (730, 520)-(790, 580).
void makeTechDisplay(PictureSet& set) {
    CCanvas c(512, 128, 300.0f, 80.0f);
    c.fillRoundRect(8, 8, 292, 72, 6, rgb(10, 20, 40, 0.35f));
    frame(c, 4, 4, 296, 76, 4, 9);
    const char* names[] = {"MULTITEXTURE", "LIGHT MAPS", "OCCLUSION", "AUTOSAVE"};
    for (int i = 0; i < 4; ++i) {
        float top = 10.0f + 15.0f * i;
        caption(set, c, names[i], 163, top + 8.5f, 9, TextAlign::RIGHT);
        frame(c, 167.5f, top - 2.5f, 187.5f, top + 12.5f, 2, 2);
        window(c, 170, top, 185, top + 10);
    }
    // Bezel round the dial; the dial itself shows through.
    c.paint(
        [](float x, float y) {
            float d = std::sqrt((x - 260) * (x - 260) + (y - 40) * (y - 40));
            return std::fmax(d - 33.5f, 29.5f - d);
        },
        225, 5, 295, 75, steel(6, 74));
    CMask dial = c.maskOf(
        [](float x, float y) { return std::sqrt((x - 260) * (x - 260) + (y - 40) * (y - 40)) - 29.5f; }, 228, 8,
        292, 72);
    CMask keep(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) keep.at(x, y) = 1.0f - dial.at(x, y);
    c.multiplyAlpha(keep);
    caption(set, c, "FPS", 208, 70, 8, TextAlign::CENTRE);
    set.save(c, "tech_Display.tga");
}

// Digit pictures, drawn 10 x 20 units. The canvas pretends to be wider so that the
// glyphs come out condensed and fill the narrow cell.
void makeDigits(PictureSet& set) {
    const char* names[] = {"no0.tga", "no1.tga", "no2.tga", "no3.tga", "no4.tga",
                           "no5.tga", "no6.tga", "no7.tga", "no8.tga", "no9.tga"};
    for (int d = 0; d <= 10; ++d) {
        CCanvas c(16, 32, 13.0f, 20.0f);
        std::string text = d < 10 ? std::string(1, static_cast<char>('0' + d)) : std::string(":");
        CMask m = set.mono->render(c, text, 6.5f, 17.0f, 21.0f, TextAlign::CENTRE);
        c.paintMask(m, [](float, float y) { return mix(rgb(255, 246, 214), rgb(255, 200, 110), y / 20.0f); });
        set.save(c, d < 10 ? names[d] : "noColon.tga");
    }
}

// Indicator lamps, drawn 15 x 10 units.
void makeLamps(PictureSet& set) {
    for (int on = 0; on <= 1; ++on) {
        CCanvas c(32, 16, 15.0f, 10.0f);
        Rgba body = on ? rgb(60, 230, 90) : rgb(120, 20, 20);
        Rgba shine = on ? rgb(210, 255, 210) : rgb(170, 70, 70);
        c.fillRoundRect(0.5f, 0.5f, 14.5f, 9.5f, 3, rgb(20, 20, 20));
        c.fillRoundRect(1.5f, 1.5f, 13.5f, 8.5f, 2.5f, [=](float x, float y) {
            float d = std::sqrt((x - 7.5f) * (x - 7.5f) / 49.0f + (y - 4.0f) * (y - 4.0f) / 16.0f);
            return mix(shine, body, std::fmin(1.0f, d));
        });
        set.save(c, on ? "true.tga" : "false.tga");
    }
}

// Direction of a needle angle (degrees, clockwise from straight up, y downwards).
void direction(float degrees, float& dx, float& dy) {
    float a = degrees * PI / 180.0f;
    dx = std::sin(a);
    dy = -std::cos(a);
}

// The dial, drawn at (730, 520)-(790, 580); the needle stands at 4.5 x fps - 135 degrees,
// so 0 fps points down-left, 30 up, 60 down-right, and 60 to 90 fps run on round the bottom
// to the left: that stretch is the red inner arc, so it never hides the 0 to 60 scale.
void makeTacho(PictureSet& set) {
    CCanvas c(128, 128, 60.0f, 60.0f);
    const float cx = 30, cy = 30;
    c.fillEllipse(cx, cy, 29.5f, 29.5f, [=](float x, float y) {
        float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 29.5f;
        return mix(rgb(34, 40, 52), rgb(8, 10, 16), d);
    });
    // Red zone from 60 to 90 fps on an inner arc.
    c.paint(
        [=](float x, float y) {
            float dx = x - cx, dy = y - cy;
            float r = std::sqrt(dx * dx + dy * dy);
            float ang = std::atan2(dx, -dy) * 180.0f / PI;  // -180..180 clockwise from up
            if (ang < 0) ang += 360.0f;                       // 0..360
            float band = std::fabs(r - 11.0f) - 1.2f;
            float inside = (ang >= 135.0f && ang <= 270.0f) ? -1.0f : 1.0f;
            return inside < 0 ? band : 10.0f;
        },
        0, 0, 60, 60, [](float, float) { return rgb(220, 50, 40); });
    for (int fps = 0; fps <= 90; fps += 5) {
        float dx, dy;
        direction(4.5f * fps - 135.0f, dx, dy);
        bool major = fps % 10 == 0;
        if (fps <= 60) {
            float r0 = major ? 21.5f : 23.5f, r1 = 27.0f;
            c.line(cx + dx * r0, cy + dy * r0, cx + dx * r1, cy + dy * r1, major ? 1.4f : 0.8f, rgb(235, 240, 245));
        } else {
            float r0 = major ? 8.5f : 9.5f, r1 = 12.5f;
            c.line(cx + dx * r0, cy + dy * r0, cx + dx * r1, cy + dy * r1, major ? 1.2f : 0.7f, rgb(255, 150, 140));
        }
    }
    struct Mark {
        int fps;
        float radius;
        Rgba colour;
    };
    const Mark marks[] = {{0, 16.0f, rgb(235, 240, 245)},
                          {30, 16.0f, rgb(235, 240, 245)},
                          {60, 16.0f, rgb(235, 240, 245)}};
    for (const Mark& m : marks) {
        float dx, dy;
        direction(4.5f * m.fps - 135.0f, dx, dy);
        std::string text = std::to_string(m.fps);
        CMask t = set.sans->render(c, text, cx + dx * m.radius, cy + dy * m.radius + 2.6f, 7.5f, TextAlign::CENTRE);
        c.paintMask(t, m.colour);
    }
    // The red arc ends at 90 fps, pointing left.
    CMask ninety = set.sans->render(c, "90", 19.5f, 25.0f, 6.0f, TextAlign::CENTRE);
    c.paintMask(ninety, rgb(255, 120, 110));
    set.save(c, "tacho.tga");
}

// The needle, drawn at (-5, -20)-(5, 5) about the dial's centre: pointing up, its
// pivot 5 units above the bottom end (the canvas's y 20).
void makeArrow(PictureSet& set) {
    CCanvas c(32, 64, 10.0f, 25.0f);
    c.fillPolygon({{5.0f, 0.6f}, {6.4f, 20.0f}, {5.8f, 24.2f}, {4.2f, 24.2f}, {3.6f, 20.0f}}, rgb(255, 90, 40));
    c.fillPolygon({{5.0f, 0.6f}, {5.0f, 24.2f}, {4.2f, 24.2f}, {3.6f, 20.0f}}, rgb(255, 160, 110, 0.6f));
    c.fillEllipse(5.0f, 20.0f, 2.6f, 2.6f, rgb(40, 44, 52));
    c.fillEllipse(4.6f, 19.5f, 1.0f, 1.0f, rgb(160, 170, 180));
    set.save(c, "arrow.tga");
}

}  // namespace

void makeHudPictures(PictureSet& set) {
    makeInfo(set);
    makeTechDisplay(set);
    makeDigits(set);
    makeLamps(set);
    makeTacho(set);
    makeArrow(set);
}
