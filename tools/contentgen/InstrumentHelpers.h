// Helpers shared by the instrument voices.
#pragma once

#include <cstdint>

#include "Dsp.h"
#include "Instruments.h"

inline Samples blank(float seconds) { return Samples(static_cast<size_t>(secondsToSamples(seconds)), 0.0f); }

// A seed per call site and note, so every note's noise differs but runs repeat exactly.
inline uint64_t seedFor(float a, float b, uint64_t salt) {
    return static_cast<uint64_t>(a * 1000.0f) * 7919u + static_cast<uint64_t>(b * 1000.0f) * 104729u + salt;
}

// Gain that fades the first and last 64 samples of a note, so no note starts or stops with a click.
inline float declick(int i, int n) {
    const int edge = 64;
    float g = 1.0f;
    if (i < edge) g = static_cast<float>(i) / edge;
    if (n - i < edge) g = std::fmin(g, static_cast<float>(n - i) / edge);
    return g;
}
