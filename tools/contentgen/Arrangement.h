// Timing of a loop: tempo, length in bars and swing, turning bar and sixteenth-note
// positions into sample frames.
#pragma once

#include <cmath>

class CArrangement {
public:
    CArrangement(float bpm, int bars, float swing) : bpm(bpm), bars(bars), swing(swing) {}

    float stepSeconds() const { return 15.0f / bpm; }
    int frames() const { return static_cast<int>(std::lround(bars * 16 * stepSeconds() * 44100.0)); }
    // Frame of a sixteenth step in a bar; odd steps are pushed late by the swing
    // (0.5 is straight time).
    int at(int bar, float step) const {
        float whole = std::floor(step);
        float pos = bar * 16.0f + step;
        if (static_cast<int>(whole) % 2 == 1) pos += (swing - 0.5f) * 2.0f;
        return static_cast<int>(std::lround(pos * stepSeconds() * 44100.0));
    }
    float seconds(float steps) const { return steps * stepSeconds(); }
    // Frames since the most recent beat (for ducking under the kick).
    float secondsSinceBeat(int frame) const {
        float beat = 4.0f * stepSeconds();
        float t = frame / 44100.0f;
        return t - beat * std::floor(t / beat);
    }

    float bpm;
    int bars;
    float swing;
};
