// The logo, the level-done banner and the two credits pictures.
#include <cmath>

#include "PictureSet.h"
#include "Rng.h"

namespace {

ColourFn iceGradient(float top, float bottom) {
    // y is mapped to t between top and bottom and clamped; the first half runs white to pale blue,
    // the second pale to deeper blue. With top 18 and bottom 72, y = 45 gives t = 0.5, exactly the
    // pale blue.
    return [=](float, float y) {
        float t = std::fmin(1.0f, std::fmax(0.0f, (y - top) / (bottom - top)));
        if (t < 0.5f) return mix(rgb(255, 255, 255), rgb(206, 236, 255), t * 2.0f);
        return mix(rgb(206, 236, 255), rgb(120, 186, 236), (t - 0.5f) * 2.0f);
    };
}

// A small crate seen from the front, as an emblem beside the logo.
void crateIcon(CCanvas& c, float x, float y, float size) {
    // The four bars are drawn before the body, which then covers their lower ends: they reach y +
    // 0.1 * size, inside the body's top edge at y. Their centres sit at 0.17, 0.39, 0.61 and 0.83
    // of the width.
    for (int i = 0; i < 4; ++i) {
        float bx = x + size * (0.17f + 0.22f * i);
        c.fillRoundRect(bx - size * 0.06f, y - size * 0.45f, bx + size * 0.06f, y + size * 0.1f, size * 0.04f,
                        rgb(110, 60, 20));
        c.fillEllipse(bx, y - size * 0.47f, size * 0.055f, size * 0.03f, rgb(235, 200, 60));
    }
    c.fillRoundRect(x, y, x + size, y + size * 0.62f, size * 0.06f, rgb(30, 140, 80));
    c.fillRoundRect(x + size * 0.3f, y + size * 0.14f, x + size * 0.7f, y + size * 0.28f, size * 0.06f,
                    rgb(8, 50, 28));
    c.fillRect(x, y + size * 0.4f, x + size, y + size * 0.45f, rgb(20, 110, 60));
}

// mainTitle.tga: the logo, drawn at 800 x 90 units, without blending on the start menu
// (transparent parts are black there) and blended on the in-game menu.
void makeTitle(PictureSet& set) {
    // 1024 by 128 pixels addressed in 800 by 90 units, so drawing calls take units while the mask
    // is read in pixels.
    CCanvas c(1024, 128, 800.0f, 90.0f);
    CMask text = set.sans->render(c, "COLD CRATES", 400, 72, 76, TextAlign::CENTRE, 600);
    // Later paints cover earlier ones: the blurred glow, then the dark outline, then the gradient
    // fill on top.
    c.paintMask(text.dilated(7.0f).blurred(4), rgb(90, 170, 255, 0.55f));
    c.paintMask(text.dilated(3.0f), rgb(10, 30, 70));
    c.paintMask(text, iceGradient(18, 72));
    // Frost sparkles on the letters.
    CRng rng(7);
    for (int i = 0; i < 60; ++i) {
        float x = rng.range(90, 710), y = rng.range(16, 72);
        // Units to pixels: x = 400 gives 512 and y = 45 gives 64. Only points well inside a
        // letter, at coverage 0.9 or more, get a sparkle.
        int px = static_cast<int>(x * c.width() / 800.0f), py = static_cast<int>(y * c.height() / 90.0f);
        if (text.at(px, py) < 0.9f) continue;
        float r = rng.range(0.8f, 1.8f);
        c.fillEllipse(x, y, r * 1.4f, r, rgb(255, 255, 255, 0.9f));
    }
    // At size 54 the emblems span x 28 to 82 and 718 to 772, clear of the 600-unit-wide text
    // centred at 400.
    crateIcon(c, 28, 38, 54);
    crateIcon(c, 718, 38, 54);
    // Only the logo is written premultiplied.
    set.save(c, "mainTitle.tga", true);
}

// level_done.tga: a banner on a 4.0 x 1.6 quad in the scene, blended.
void makeLevelDone(PictureSet& set) {
    // 512 by 256 pixels for 400 by 160 units.
    CCanvas c(512, 256, 400.0f, 160.0f);
    // Ribbon with notched ends.
    std::vector<std::pair<float, float>> ribbon = {{6, 40}, {394, 40}, {372, 80}, {394, 120}, {6, 120}, {28, 80}};
    // The dark outer ribbon shows as a rim around the inner one, which is inset by 6 to 8 units;
    // the notch points at x 28 and 372 cut the ends.
    c.fillPolygon(ribbon, rgb(0, 0, 0, 0.6f));
    std::vector<std::pair<float, float>> inner = {{14, 46}, {386, 46}, {366, 80}, {386, 114}, {14, 114}, {34, 80}};
    // t runs from 0 at y 46 to 1 at y 114, the inner ribbon's top and bottom.
    c.fillPolygon(inner, [](float, float y) { return mix(rgb(60, 200, 110), rgb(10, 110, 60), (y - 46) / 68); });
    c.fillRoundRect(60, 30, 340, 130, 14, rgb(0, 0, 0, 0.5f));
    // Same scheme as the ribbon: t reaches 1 at y 34 + 92 = 126, the panel's lower edge.
    c.fillRoundRect(64, 34, 336, 126, 11, [](float, float y) {
        return mix(rgb(40, 120, 220), rgb(14, 50, 120), (y - 34) / 92);
    });
    CMask text = set.sans->render(c, "LEVEL DONE!", 200, 97, 44, TextAlign::CENTRE, 250);
    c.paintMask(text.dilated(2.5f), rgb(5, 20, 50));
    c.paintMask(text, iceGradient(60, 97));
    // Stars either side.
    for (int side = 0; side < 2; ++side) {
        float cx = side ? 370 : 30, cy = 80;
        std::vector<std::pair<float, float>> star;
        // Ten points every 36 degrees, alternating radius 17 and 7; k = 0 points straight up
        // because y is cy - r cos(a).
        for (int k = 0; k < 10; ++k) {
            float a = k * 3.14159265f / 5.0f;
            float r = (k % 2) ? 7.0f : 17.0f;
            star.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
        }
        c.fillPolygon(star, rgb(255, 222, 80));
    }
    set.save(c, "level_done.tga");
}

// Credits: drawn with the texture colours added to black, alpha fading; 400 x 100 units.
void makeCreditsName(PictureSet& set) {
    // 512 by 128 pixels for 400 by 100 units.
    CCanvas c(512, 128, 400.0f, 100.0f);
    CMask title = set.sans->render(c, "COLD CRATES", 200, 44, 40, TextAlign::CENTRE, 380);
    c.paintMask(title.dilated(4.0f).blurred(3), rgb(80, 160, 255, 0.5f));
    c.paintMask(title, iceGradient(14, 44));
    CMask by = set.sans->render(c, "a game by the Cold Crates team", 200, 80, 19, TextAlign::CENTRE, 380);
    c.paintMask(by, rgb(230, 236, 245));
    set.save(c, "credits_name.tga");
}

// 600 x 100 units.
void makeCreditsWeb(PictureSet& set) {
    // 1024 by 128 pixels for 600 by 100 units.
    CCanvas c(1024, 128, 600.0f, 100.0f);
    CMask head = set.sans->render(c, "find us at", 300, 34, 20, TextAlign::CENTRE);
    c.paintMask(head, rgb(200, 210, 225));
    CMask url = set.sans->render(c, "coldcrates.example.org", 300, 76, 36, TextAlign::CENTRE, 580);
    c.paintMask(url.dilated(4.0f).blurred(3), rgb(80, 160, 255, 0.45f));
    c.paintMask(url, iceGradient(46, 76));
    set.save(c, "credits_web.tga");
}

}  // namespace

void makeSplashPictures(PictureSet& set) {
    makeTitle(set);
    makeLevelDone(set);
    makeCreditsName(set);
    makeCreditsWeb(set);
}
