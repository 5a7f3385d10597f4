// Textures of the crate, the bottles and the fridge.
#include <cmath>

#include "Noise.h"
#include "PictureSet.h"

namespace {

float clamp01(float v) { return std::fmin(1.0f, std::fmax(0.0f, v)); }

// becks.bmp: the outer side panel of the green plastic crate (0.8 x 0.5 world units),
// ribbed, with an embossed name plate below the handle opening and no real brand.
void makeCrateSide(PictureSet& set) {
    CCanvas c(256, 128, 160.0f, 100.0f);
    c.shade([](float x, float y) {
        float n = periodicFbm(x / 8.0f, y / 8.0f, 32, 3, 31);
        Rgba base = mix(rgb(26, 128, 72), rgb(36, 150, 88), n);
        float rib = std::fmod(x, 20.0f);
        if (rib < 2.5f) base = scaled(base, 0.72f);
        else if (rib < 4.0f) base = scaled(base, 1.15f);
        if (y < 6.0f) base = scaled(base, 1.2f);       // rim
        if (y > 94.0f) base = scaled(base, 0.7f);      // foot
        return base;
    });
    c.fillRoundRect(30, 46, 130, 82, 6, rgb(16, 96, 52));
    c.fillRoundRect(33, 49, 127, 79, 5, rgb(30, 140, 80));
    CMask name = set.sans->render(c, "COLD CRATES", 80, 69, 15, TextAlign::CENTRE, 86);
    c.paintMask(name.shifted(1, 1), rgb(8, 60, 30));
    c.paintMask(name, rgb(120, 220, 160));
    set.save(c, "becks.bmp");
}

// stobble.bmp: a crown cap seen from above, mapped onto the bottle's round top.
void makeCap(PictureSet& set) {
    CCanvas c(128, 128, 100.0f, 100.0f);
    c.shade([](float x, float y) {
        float dx = x - 50, dy = y - 50;
        float r = std::sqrt(dx * dx + dy * dy);
        float a = std::atan2(dy, dx);
        Rgba gold = mix(rgb(250, 214, 90), rgb(176, 120, 30), clamp01((dx + dy) / 140.0f + 0.5f));
        if (r > 40.0f) {  // crimped skirt
            float crimp = 0.5f + 0.5f * std::cos(a * 21.0f);
            gold = scaled(gold, 0.65f + 0.35f * crimp);
        }
        if (r > 38.0f && r < 40.5f) gold = scaled(gold, 0.7f);
        return gold;
    });
    // A snowflake emblem.
    for (int k = 0; k < 3; ++k) {
        float a = k * 3.14159265f / 3.0f;
        float dx = 22.0f * std::cos(a), dy = 22.0f * std::sin(a);
        c.line(50 - dx, 50 - dy, 50 + dx, 50 + dy, 4.0f, rgb(30, 60, 150));
        for (int s = -1; s <= 1; s += 2) {
            float ex = 50 + s * dx * 0.6f, ey = 50 + s * dy * 0.6f;
            float px = -dy * 0.25f, py = dx * 0.25f;
            c.line(ex, ey, ex + s * dx * 0.3f + px, ey + s * dy * 0.3f + py, 2.5f, rgb(30, 60, 150));
            c.line(ex, ey, ex + s * dx * 0.3f - px, ey + s * dy * 0.3f - py, 2.5f, rgb(30, 60, 150));
        }
    }
    c.fillEllipse(50, 50, 5, 5, rgb(30, 60, 150));
    set.save(c, "stobble.bmp");
}

// label.bmp: brown glass all round with a paper label wrapped once round the bottle.
void makeLabel(PictureSet& set) {
    CCanvas c(256, 128, 256.0f, 128.0f);
    c.shade([](float x, float y) {
        float shine = std::pow(0.5f + 0.5f * std::cos((x / 256.0f - 0.3f) * 6.2831853f), 8.0f);
        Rgba glass = mix(rgb(84, 40, 10), rgb(200, 140, 80), shine * 0.8f);
        (void)y;
        return glass;
    });
    // The label covers the middle of the body and runs round the whole bottle.
    c.fillRect(0, 34, 256, 100, [](float x, float y) {
        float n = periodicFbm(x / 16.0f, y / 16.0f, 16, 2, 41);
        return mix(rgb(238, 232, 212), rgb(226, 218, 196), n);
    });
    c.fillRect(0, 36, 256, 40, rgb(20, 60, 140));
    c.fillRect(0, 94, 256, 98, rgb(20, 60, 140));
    for (int side = 0; side < 2; ++side) {
        float cx = 64.0f + 128.0f * side;
        CMask name = set.sans->render(c, "GLIMMEL", cx, 64, 22, TextAlign::CENTRE, 110);
        c.paintMask(name, rgb(20, 60, 140));
        CMask kind = set.sans->render(c, "pale lager", cx, 84, 12, TextAlign::CENTRE, 110);
        c.paintMask(kind, rgb(170, 30, 30));
    }
    // The bottle's band coordinates run round the octagon clockwise seen from above,
    // so the label is stored mirrored to read left to right from outside.
    c.mirrorHorizontally();
    set.save(c, "label.bmp");
}

// inner_frigo.bmp: the lit plastic inside of the fridge, with shelf ridges and frost.
void makeFridgeInside(PictureSet& set) {
    CCanvas c(256, 256, 256.0f, 256.0f);
    c.shade([](float x, float y) {
        float n = periodicFbm(x / 32.0f, y / 32.0f, 8, 4, 51);
        Rgba base = mix(rgb(214, 232, 244), rgb(236, 246, 252), n);
        float ridge = std::fmod(y, 64.0f);
        if (ridge > 58.0f) base = scaled(base, 0.86f);
        else if (ridge > 55.0f) base = mix(base, rgb(255, 255, 255), 0.6f);
        float edge = std::fmin(std::fmin(x, 256.0f - x), std::fmin(y, 256.0f - y));
        float frost = clamp01(1.0f - edge / 40.0f) * periodicFbm(x / 6.0f, y / 6.0f, 43, 3, 52);
        return mix(base, rgb(255, 255, 255), clamp01(frost * 1.6f));
    });
    set.save(c, "inner_frigo.bmp");
}

// outer_frigo.bmp: white enamel. The cabinet reads it along the line t = 0.1 once round
// the fridge and the caps read it by x and z, so it varies gently everywhere and has
// no feature that depends on the row.
void makeFridgeOutside(PictureSet& set) {
    CCanvas c(256, 256, 256.0f, 256.0f);
    c.shade([](float x, float y) {
        float n = periodicFbm(x / 32.0f, y / 32.0f, 8, 4, 61);
        float speck = hashUnit(static_cast<int>(x), static_cast<int>(y), 62) > 0.985f ? 0.94f : 1.0f;
        float sweep = 0.94f + 0.06f * std::cos(x / 256.0f * 6.2831853f);
        return scaled(mix(rgb(240, 244, 248), rgb(252, 252, 255), n), speck * sweep);
    });
    set.save(c, "outer_frigo.bmp");
}

}  // namespace

void makeModelTextures(PictureSet& set) {
    makeCrateSide(set);
    makeCap(set);
    makeLabel(set);
    makeFridgeInside(set);
    makeFridgeOutside(set);
}
