// Small signal-processing pieces shared by the sound effects and the music.
#pragma once

#include <cmath>
#include <vector>

#include "Rng.h"

const float TWO_PI = 6.28318530718f;

inline float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Topology-preserving state-variable filter: low-, band- and high-pass outputs.
class CSvf {
public:
    void set(float cutoffHz, float resonance, float sampleRate = 44100.0f) {
        float fc = std::fmin(cutoffHz, 0.45f * sampleRate);
        g = std::tan(3.14159265f * fc / sampleRate);
        k = 2.0f - 2.0f * std::fmin(resonance, 0.98f);
        a1 = 1.0f / (1.0f + g * (g + k));
    }
    void process(float x) {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + g * a1 * v3;
        float v2 = ic2 + g * v1;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
    float low = 0.0f, band = 0.0f, high = 0.0f;

private:
    float g = 0.0f, k = 2.0f, a1 = 1.0f, ic1 = 0.0f, ic2 = 0.0f;
};

// One-pole low-pass smoothing.
class COnePole {
public:
    void set(float cutoffHz, float sampleRate = 44100.0f) { a = 1.0f - std::exp(-TWO_PI * cutoffHz / sampleRate); }
    float process(float x) { return y += a * (x - y); }

private:
    float a = 1.0f, y = 0.0f;
};

// Band-limited sawtooth (polyBLEP) with a running phase.
class CSaw {
public:
    explicit CSaw(float startPhase = 0.0f) : phase(startPhase) {}
    float next(float hz, float sampleRate = 44100.0f) {
        float dt = hz / sampleRate;
        float v = 2.0f * phase - 1.0f - blep(phase, dt);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        return v;
    }
    static float blep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }
    float phase;
};

// Band-limited pulse wave of a given width (0..1).
class CPulse {
public:
    explicit CPulse(float startPhase = 0.0f) : phase(startPhase) {}
    float next(float hz, float width, float sampleRate = 44100.0f) {
        float dt = hz / sampleRate;
        float v = (phase < width ? 1.0f : -1.0f) + CSaw::blep(phase, dt);
        float p2 = phase - width;
        if (p2 < 0.0f) p2 += 1.0f;
        v -= CSaw::blep(p2, dt);
        v -= 2.0f * width - 1.0f;  // remove the pulse's mean so it carries no DC
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        return v;
    }
    float phase;
};

inline float expDecay(float t, float seconds) { return std::exp(-t / seconds); }

// Attack-decay-sustain-release envelope evaluated at time t of a note held for `hold` seconds.
inline float adsr(float t, float hold, float attack, float decay, float sustain, float release) {
    float level;
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    else level = sustain;
    if (t > hold) {
        float held = adsr(hold, hold + 1.0f, attack, decay, sustain, release);
        level = held * std::fmax(0.0f, 1.0f - (t - hold) / release);
    }
    return level;
}

// Scales samples so that the largest magnitude becomes `peak`.
inline void normalise(std::vector<float>& v, float peak) {
    float m = 0.0f;
    for (float s : v) m = std::fmax(m, std::fabs(s));
    if (m > 0.0f)
        for (float& s : v) s *= peak / m;
}

inline int secondsToSamples(float s) { return static_cast<int>(s * 44100.0f); }
