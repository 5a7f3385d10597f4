// Periodic value noise for seamless textures.
#include "Noise.h"

#include <cmath>

// Multiplies each coordinate and the seed by its own odd constant, mixes the bits with xor-shifts,
// then keeps the low 24 bits and divides by 2^24, so the result lies in [0, 1) in steps a float
// holds exactly.
float hashUnit(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

// C++ % keeps the sign of v, so -1 % 8 is -1; adding the period turns it into 7. A period of zero
// would divide by zero.
static int wrap(int v, int period) {
    int r = v % period;
    return r < 0 ? r + period : r;
}

// Smoothstep has zero slope at 0 and 1, so the blend shows no crease at cell borders.
static float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float periodicNoise(float x, float y, int period, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = smooth(x - fx), ty = smooth(y - fy);
    // Wrapping the corner indices makes cell period-1 blend into cell 0, which is what makes the
    // lattice repeat.
    int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    int y0 = wrap(iy, period), y1 = wrap(iy + 1, period);
    float a = hashUnit(x0, y0, seed), b = hashUnit(x1, y0, seed);
    float c = hashUnit(x0, y1, seed), d = hashUnit(x1, y1, seed);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Each octave doubles both the coordinate scale and the period, so every octave still repeats at
// the base period; weights run 1, 0.5, 0.25 and, with three octaves, the sum is divided by 1.75 to
// stay in [0, 1]. The seed offset gives each octave its own lattice.
float periodicFbm(float x, float y, int period, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    float scale = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * periodicNoise(x * scale, y * scale, period * static_cast<int>(scale), seed + 17u * i);
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    return sum / total;
}
