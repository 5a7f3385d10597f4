// mainLoading.bmp: the splash picture of the start menu, drawn for the rectangle
// (0, 106)-(800, 495): a cold store with a door, an open fridge and a stack of crates.
// The menu entries later stand on the darker left side of the picture.
#include <cmath>

#include "Noise.h"
#include "PictureSet.h"
#include "Rng.h"

namespace {

const float W = 800.0f, H = 389.0f;
const float HORIZON = 250.0f;      // where the back wall meets the floor
const float VX = 560.0f, VY = 120.0f;  // vanishing point of the floor

float clamp01(float v) { return std::fmin(1.0f, std::fmax(0.0f, v)); }

// Warm light from the bulb, falling off with distance.
float bulbLight(float x, float y) {
    float dx = (x - 520.0f) / 330.0f, dy = (y - 60.0f) / 260.0f;
    return 1.0f / (1.0f + 2.2f * (dx * dx + dy * dy));
}

Rgba roomAt(float x, float y) {
    Rgba c;
    if (y < HORIZON) {
        float n = periodicFbm(x / 40.0f, y / 40.0f, 64, 4, 11);
        c = mix(rgb(66, 84, 104), rgb(92, 110, 128), n);
        if (y > 165.0f) {  // tiled lower wall
            float tx = std::fmod(x, 22.0f), ty = std::fmod(y - 165.0f, 17.0f);
            bool grout = tx < 1.4f || ty < 1.4f;
            c = grout ? rgb(120, 140, 150) : mix(rgb(196, 214, 224), rgb(176, 198, 212), n);
        }
        if (y > 160.0f && y < 166.0f) c = rgb(130, 146, 160);
    } else {
        float depth = 60.0f / (y - VY);  // grows towards the horizon
        float wx = (x - VX) * depth / 12.0f;
        float wz = depth * 40.0f;
        bool dark = (static_cast<int>(std::floor(wx)) + static_cast<int>(std::floor(wz))) & 1;
        float n = periodicFbm(x / 30.0f, y / 30.0f, 64, 3, 12);
        c = dark ? mix(rgb(52, 62, 74), rgb(60, 72, 84), n) : mix(rgb(170, 182, 192), rgb(188, 198, 206), n);
        float fog = clamp01((depth - 0.22f) * 4.0f);
        c = mix(c, rgb(80, 96, 112), fog * 0.75f);
    }
    float light = 0.35f + 0.9f * bulbLight(x, y);
    float left = 0.35f + 0.65f * clamp01((x - 180.0f) / 260.0f);  // shadowed left side
    c = scaled(c, light * left);
    c.a = 1.0f;
    return c;
}

// Four samples per pixel keep the far floor tiles from shimmering.
Rgba room(float x, float y) {
    const float o = 0.2f;
    Rgba a = roomAt(x - o, y - o), b = roomAt(x + o, y - o), c = roomAt(x - o, y + o), d = roomAt(x + o, y + o);
    return Rgba{0.25f * (a.r + b.r + c.r + d.r), 0.25f * (a.g + b.g + c.g + d.g), 0.25f * (a.b + b.b + c.b + d.b), 1.0f};
}

void bottleTops(CCanvas& c, float x0, float x1, float top) {
    int n = 5;
    for (int i = 0; i < n; ++i) {
        float bx = x0 + (x1 - x0) * (i + 0.5f) / n;
        c.fillRoundRect(bx - 6, top - 34, bx + 6, top + 4, 4, rgb(92, 46, 14));
        c.fillRoundRect(bx - 3.5f, top - 52, bx + 3.5f, top - 30, 2, rgb(110, 56, 18));
        c.fillRect(bx - 1.5f, top - 50, bx, top - 34, rgb(190, 120, 60, 0.7f));
        c.fillRoundRect(bx - 4.5f, top - 57, bx + 4.5f, top - 50, 1.5f, rgb(236, 196, 64));
    }
}

void crate(CCanvas& c, float x0, float y0, float x1, float y1, bool bottles, float shade) {
    if (bottles) bottleTops(c, x0 + 6, x1 - 6, y0 + 2);
    Rgba green = scaled(rgb(24, 150, 84), shade);
    Rgba dark = scaled(rgb(8, 70, 38), shade);
    c.fillRoundRect(x0, y0, x1, y1, 5, [=](float, float y) { return mix(green, dark, (y - y0) / (y1 - y0)); });
    c.fillRect(x0 + 4, y0 + 3, x1 - 4, y0 + 8, scaled(rgb(70, 200, 130), shade));
    float hw = (x1 - x0) * 0.2f;
    float cx = 0.5f * (x0 + x1);
    c.fillRoundRect(cx - hw, y0 + 14, cx + hw, y0 + 28, 7, scaled(rgb(4, 30, 16), shade));
    for (int i = 1; i < 6; ++i) {
        float rx = x0 + (x1 - x0) * i / 6.0f;
        c.fillRect(rx - 1.2f, y0 + 36, rx + 1.2f, y1 - 6, scaled(rgb(12, 100, 54), shade));
    }
    c.fillRect(x0, y1 - 5, x1, y1, scaled(rgb(4, 40, 20), shade));
}

void door(CCanvas& c) {
    c.fillRect(592, 72, 698, 250, rgb(44, 30, 22));
    c.fillRect(600, 80, 690, 250, [](float x, float y) {
        float grain = periodicFbm(x / 6.0f, y / 60.0f, 64, 3, 21);
        Rgba wood = mix(rgb(120, 72, 38), rgb(150, 96, 52), grain);
        float plank = std::fmod(x - 600.0f, 22.5f);
        if (plank < 1.2f) wood = rgb(70, 40, 20);
        return scaled(wood, 0.55f + 0.6f * bulbLight(x, y));
    });
    c.fillRect(614, 96, 676, 146, rgb(24, 36, 60));
    c.fillRect(614, 96, 676, 146, [](float x, float y) {
        float glow = clamp01(1.0f - ((x - 640) * (x - 640) + (y - 110) * (y - 110)) / 1800.0f);
        return rgb(120, 170, 230, 0.5f * glow);
    });
    for (int i = 1; i < 4; ++i) c.fillRect(614 + 15.5f * i - 1.5f, 96, 614 + 15.5f * i + 1.5f, 146, rgb(10, 10, 12));
    c.fillRect(614, 119, 676, 122, rgb(10, 10, 12));
    c.fillRoundRect(676, 166, 688, 172, 2, rgb(20, 20, 20));
}

void fridge(CCanvas& c) {
    // Feet, cabinet, open front with the lit inside.
    for (float fx : {712.0f, 782.0f}) c.fillRect(fx - 5, 300, fx + 5, 312, rgb(60, 60, 66));
    c.fillRoundRect(698, 30, 796, 304, 16, [](float x, float) {
        float t = (x - 698) / 98;
        return mix(rgb(250, 252, 255), rgb(196, 206, 218), t * t);
    });
    c.fillRoundRect(708, 48, 786, 282, 6, [](float x, float y) {
        float glow = clamp01(1.0f - ((x - 748) * (x - 748) + (y - 80) * (y - 80)) / 30000.0f);
        return mix(rgb(150, 196, 226), rgb(232, 248, 255), glow);
    });
    c.fillRect(712, 140, 782, 144, rgb(200, 220, 236));
    c.fillRect(712, 204, 782, 208, rgb(200, 220, 236));
    crate(c, 716, 240, 778, 280, true, 0.95f);
    // Bottles lying on the shelves.
    for (int i = 0; i < 3; ++i) {
        float y = 126 - i * 0.5f;
        c.fillRoundRect(718 + i * 20, y - 8, 734 + i * 20, y + 8, 6, rgb(96, 50, 16));
        c.fillEllipse(718 + i * 20 + 8, y - 3, 5, 2, rgb(180, 120, 60, 0.6f));
    }
    // Frost in the top corners of the inside.
    c.fillEllipse(716, 54, 8, 5, rgb(255, 255, 255, 0.55f));
    c.fillEllipse(778, 54, 7, 4, rgb(255, 255, 255, 0.5f));
}

// A dark slate board on the wall behind the menu entries: the start menu draws the
// entries unblended, so their transparent parts are black, and on the board they read
// as lettering on slate rather than as black boxes.
void board(CCanvas& c) {
    c.fillRect(97, 24, 393, 206, rgb(0, 0, 0, 0.5f));
    c.fillRoundRect(100, 20, 390, 202, 3, [](float x, float y) {
        float grain = periodicFbm(x / 3.0f, y / 40.0f, 64, 3, 91);
        return scaled(mix(rgb(96, 60, 30), rgb(132, 86, 44), grain), 0.5f + 0.4f * bulbLight(x, y));
    });
    c.fillRect(110, 30, 380, 192, [](float x, float y) {
        float n = periodicFbm(x / 20.0f, y / 20.0f, 64, 3, 92);
        return mix(rgb(6, 8, 9), rgb(16, 19, 21), n);
    });
    c.fillRect(104, 196, 386, 203, rgb(70, 44, 22));
    c.fillRoundRect(300, 191, 322, 196, 1.5f, rgb(220, 220, 210));
}

void bulb(CCanvas& c) {
    c.line(520, 0, 520, 34, 2, rgb(30, 30, 30));
    c.fillRect(514, 30, 526, 40, rgb(60, 60, 60));
    c.fillEllipse(520, 50, 14, 9, rgb(255, 200, 100, 0.35f));
    c.fillEllipse(520, 47, 8, 10, rgb(255, 246, 210));
}

}  // namespace

void makeLoadingPicture(PictureSet& set) {
    CCanvas c(1024, 512, W, H);
    c.shade(room);
    // Soft glow round the bulb.
    c.fillEllipse(520, 48, 120, 90, [](float x, float y) {
        float d = std::sqrt((x - 520) * (x - 520) / 14400.0f + (y - 48) * (y - 48) / 8100.0f);
        return rgb(255, 220, 150, 0.35f * (1.0f - d) * (1.0f - d));
    });
    door(c);
    board(c);
    // Shadow on the floor under the crates and the fridge.
    c.fillEllipse(520, 372, 160, 18, rgb(0, 0, 0, 0.45f));
    c.fillEllipse(748, 306, 60, 9, rgb(0, 0, 0, 0.4f));
    fridge(c);
    crate(c, 380, 296, 512, 372, false, 0.85f);
    crate(c, 396, 220, 528, 296, true, 1.0f);
    crate(c, 520, 300, 652, 376, true, 0.9f);
    bulb(c);
    // Vignette and a cold blue cast at the edges.
    CCanvas& canvas = c;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            float ux = canvas.unitX(x) / W - 0.55f, uy = canvas.unitY(y) / H - 0.45f;
            float v = clamp01(1.0f - 0.9f * (ux * ux + uy * uy));
            Rgba& p = canvas.at(x, y);
            p = mix(rgb(10, 18, 34), p, v);
        }
    set.save(c, "mainLoading.bmp");
}
