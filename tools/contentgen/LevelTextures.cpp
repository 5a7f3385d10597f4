// Floor, wall and door textures for the level pack. Floors and walls repeat once per
// world unit, so every pattern here wraps around without a seam: tile, brick and plank
// joints fall on the edges or continue across them, and the noise is periodic.
#include <cmath>

#include "Noise.h"
#include "PictureSet.h"

namespace {

const float S = 256.0f;  // canvas size in units (one unit = one pixel)

float clamp01(float v) { return std::fmin(1.0f, std::fmax(0.0f, v)); }

// Distance to the nearest joint of a grid of cells of the given size.
float jointDistance(float v, float cell) {
    float m = std::fmod(v, cell);
    return std::fmin(m, cell - m);
}

void saveSquare(PictureSet& set, const char* name, const ColourFn& colour) {
    CCanvas c(256, 256, S, S);
    c.shade(colour);
    set.save(c, name);
}

// Ceramic tiles with grout: `cells` tiles per side, two tile colours in a checker when
// `checker` is set, otherwise per-tile shade variation.
ColourFn tiles(int cells, Rgba a, Rgba b, Rgba grout, bool checker, uint32_t seed) {
    float cell = S / cells;
    return [=](float x, float y) {
        int tx = static_cast<int>(x / cell), ty = static_cast<int>(y / cell);
        float n = periodicFbm(x / 32.0f, y / 32.0f, 8, 3, seed);
        Rgba base = checker && ((tx + ty) & 1) ? b : a;
        float vary = 0.93f + 0.1f * hashUnit(tx, ty, seed + 1);
        base = scaled(mix(base, scaled(base, 0.9f), n), vary);
        float d = std::fmin(jointDistance(x, cell), jointDistance(y, cell));
        if (d < 2.0f) return grout;
        if (d < 4.0f) return mix(scaled(base, 0.85f), base, (d - 2.0f) / 2.0f);
        return base;
    };
}

// Bricks in running bond: `courses` courses per side, two bricks per course.
ColourFn bricks(int courses, Rgba brick, Rgba mortar, float variation, float mottle, uint32_t seed) {
    float h = S / courses, len = S / 2.0f;
    return [=](float x, float y) {
        int row = static_cast<int>(y / h);
        float shift = (row & 1) ? len * 0.5f : 0.0f;
        float bx = std::fmod(x + shift, S);
        int col = static_cast<int>(bx / len);
        float n = periodicFbm(x / 16.0f, y / 16.0f, 16, 4, seed);
        float vary = 1.0f - variation + 2.0f * variation * hashUnit(col, row, seed + 3);
        Rgba base = scaled(mix(brick, scaled(brick, 1.0f - mottle), n), vary);
        float d = std::fmin(jointDistance(bx, len), jointDistance(y, h));
        if (d < 3.0f) return mix(mortar, scaled(mortar, 0.85f), n);
        if (d < 4.5f) return scaled(base, 0.8f);
        return base;
    };
}

// Wood planks along x (floor) or y (walls): `count` planks per side with staggered ends.
ColourFn planks(int count, bool vertical, Rgba light, Rgba dark, uint32_t seed) {
    float w = S / count;
    return [=](float px, float py) {
        float along = vertical ? py : px, across = vertical ? px : py;
        int plank = static_cast<int>(across / w);
        float offset = hashUnit(plank, 0, seed) * S;
        float a = std::fmod(along + offset, S);
        float grain = periodicFbm(a / 64.0f, across / 4.0f, 4, 3, seed + plank);
        float rings = 0.5f + 0.5f * std::sin((across + 6.0f * grain) * 1.3f + plank);
        Rgba base = mix(dark, light, clamp01(0.35f + 0.4f * grain + 0.25f * rings));
        base = scaled(base, 0.9f + 0.15f * hashUnit(plank, 1, seed));
        float joint = jointDistance(across, w);
        if (joint < 1.5f) return scaled(dark, 0.5f);
        if (a < 1.5f || a > S - 1.5f) return scaled(dark, 0.6f);
        return base;
    };
}

// Flagstones: cells of a periodic Voronoi pattern with mortar between them.
ColourFn flagstones(Rgba stone, Rgba mortar, uint32_t seed) {
    const int cells = 4;
    const float cell = S / cells;
    return [=](float x, float y) {
        float f1 = 1e9f, f2 = 1e9f;
        int nearest = 0;
        int cx = static_cast<int>(x / cell), cy = static_cast<int>(y / cell);
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                int gx = cx + i, gy = cy + j;
                int wx = (gx % cells + cells) % cells, wy = (gy % cells + cells) % cells;
                float fx = (gx + 0.15f + 0.7f * hashUnit(wx, wy, seed)) * cell;
                float fy = (gy + 0.15f + 0.7f * hashUnit(wx, wy, seed + 9)) * cell;
                float d = std::sqrt((x - fx) * (x - fx) + (y - fy) * (y - fy));
                if (d < f1) {
                    f2 = f1;
                    f1 = d;
                    nearest = wx + cells * wy;
                } else if (d < f2) {
                    f2 = d;
                }
            }
        float n = periodicFbm(x / 32.0f, y / 32.0f, 8, 4, seed + 1);
        Rgba base = scaled(mix(stone, scaled(stone, 0.75f), n), 0.85f + 0.25f * hashUnit(nearest, 5, seed));
        float edge = f2 - f1;
        if (edge < 4.0f) return mix(mortar, scaled(mortar, 0.8f), n);
        if (edge < 7.0f) return scaled(base, 0.85f);
        return base;
    };
}

ColourFn plaster(Rgba light, Rgba dark, uint32_t seed) {
    return [=](float x, float y) {
        float n = periodicFbm(x / 32.0f, y / 32.0f, 8, 5, seed);
        float fine = hashUnit(static_cast<int>(x), static_cast<int>(y), seed + 2);
        return scaled(mix(dark, light, n), 0.96f + 0.05f * fine);
    };
}

ColourFn concrete(uint32_t seed) {
    return [=](float x, float y) {
        float n = periodicFbm(x / 32.0f, y / 32.0f, 8, 5, seed);
        float pits = hashUnit(static_cast<int>(x), static_cast<int>(y), seed + 2) > 0.992f ? 0.7f : 1.0f;
        float crack = std::fabs(periodicNoise(x / 64.0f, y / 64.0f, 4, seed + 5) - 0.5f);
        Rgba base = mix(rgb(112, 112, 110), rgb(150, 150, 146), n);
        if (crack < 0.008f) base = scaled(base, 0.7f);
        return scaled(base, pits);
    };
}

// Door textures are repeated four times along the door's width and once over its
// height (t from 0 at the bottom to 1 at the top): each repeat is one board.
void makeDoor(PictureSet& set, const char* name, bool metal) {
    CCanvas c(128, 256, 64.0f, 256.0f);
    c.shade([metal](float x, float y) {
        Rgba base;
        if (metal) {
            float brushed = periodicFbm(x / 32.0f, y / 2.0f, 2, 3, 81);
            base = mix(rgb(150, 158, 166), rgb(196, 204, 212), brushed);
        } else {
            float grain = periodicFbm(x / 4.0f, y / 64.0f, 16, 3, 82);
            float rings = 0.5f + 0.5f * std::sin((x + 8.0f * grain) * 0.9f);
            base = mix(rgb(92, 54, 26), rgb(150, 96, 52), clamp01(0.3f + 0.45f * grain + 0.25f * rings));
        }
        if (x < 1.5f || x > 62.5f) base = scaled(base, 0.45f);
        bool batten = (y > 24.0f && y < 44.0f) || (y > 212.0f && y < 232.0f);
        if (batten) base = scaled(base, metal ? 0.85f : 1.12f);
        if (std::fabs(y - 24.0f) < 1.2f || std::fabs(y - 44.0f) < 1.2f || std::fabs(y - 212.0f) < 1.2f ||
            std::fabs(y - 232.0f) < 1.2f)
            base = scaled(base, 0.5f);
        return base;
    });
    for (float y : {34.0f, 222.0f}) {
        c.fillEllipse(32, y, 3.2f, 3.2f, metal ? rgb(90, 96, 104) : rgb(40, 36, 32));
        c.fillEllipse(31.2f, y - 0.8f, 1.2f, 1.2f, rgb(220, 220, 220, 0.7f));
    }
    set.save(c, name);
}

}  // namespace

void makeLevelTextures(PictureSet& set) {
    saveSquare(set, "floor_tiles.bmp", tiles(2, rgb(206, 192, 168), rgb(206, 192, 168), rgb(96, 90, 82), false, 101));
    saveSquare(set, "floor_checker.bmp", tiles(2, rgb(232, 232, 226), rgb(40, 42, 48), rgb(120, 120, 120), true, 102));
    saveSquare(set, "floor_wood.bmp", planks(4, false, rgb(196, 140, 84), rgb(120, 74, 38), 103));
    saveSquare(set, "floor_stone.bmp", flagstones(rgb(150, 146, 136), rgb(70, 66, 60), 104));
    saveSquare(set, "floor_concrete.bmp", concrete(105));
    saveSquare(set, "wall_plaster.bmp", plaster(rgb(236, 230, 214), rgb(206, 198, 180), 111));
    saveSquare(set, "wall_plaster_blue.bmp", plaster(rgb(200, 222, 236), rgb(164, 190, 210), 112));
    saveSquare(set, "wall_brick.bmp", bricks(4, rgb(160, 70, 46), rgb(200, 192, 176), 0.12f, 0.2f, 113));
    saveSquare(set, "wall_brick_white.bmp", bricks(4, rgb(232, 232, 228), rgb(176, 176, 170), 0.04f, 0.06f, 114));
    saveSquare(set, "wall_tiles.bmp", tiles(4, rgb(236, 244, 248), rgb(236, 244, 248), rgb(150, 176, 190), false, 115));
    saveSquare(set, "wall_wood.bmp", planks(4, true, rgb(176, 120, 70), rgb(104, 64, 32), 116));
    makeDoor(set, "door_wood.bmp", false);
    makeDoor(set, "door_metal.bmp", true);
}
