// Drum and percussion voices: kick, snare, clap, hi-hat, crash, toms and shaker.
#include <cmath>

#include "InstrumentHelpers.h"

// The kick's body is a sine whose pitch falls from startHz to endHz, shaped by tanh, plus a short
// noise tick for the beater.
Samples kickDrum(float startHz, float endHz, float decay, float click) {
    // The length passed is six decay time constants; expDecay at that point is e^-6 ≈ 0.0025, so
    // the body has all but died out.
    Samples out = blank(decay * 6.0f);
    float phase = 0.0f;
    CRng rng(seedFor(startHz, decay, 11));
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / 44100.0f;
        // Pitch glides from startHz toward endHz with a 30 ms time constant; at t = 0.03 s the
        // excess over endHz is down to about 37%.
        float hz = endHz + (startHz - endHz) * expDecay(t, 0.03f);
        // Accumulating phase rather than using sin(2π·hz·t) keeps the waveform continuous while hz
        // changes.
        phase += TWO_PI * hz / 44100.0f;
        float body = std::sin(phase) * expDecay(t, decay);
        float tick = click * rng.signedUnit() * expDecay(t, 0.002f);
        // tanh rounds off the body's peaks, while the tick is added after the saturation so it
        // stays sharp.
        out[i] = std::tanh(1.5f * body) + tick;
    }
    return out;
}

Samples snareDrum(float toneHz, float decay, float noiseLevel) {
    Samples out = blank(decay * 6.0f);
    CRng rng(seedFor(toneHz, decay, 12));
    CSvf hp;
    hp.set(1800.0f, 0.3f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / 44100.0f;
        hp.process(rng.signedUnit());
        // Two tone partials, at toneHz and 1.6 × toneHz, fade over 50 and 30 ms, while the
        // high-passed noise follows the caller's decay.
        float tone = std::sin(TWO_PI * toneHz * t) * expDecay(t, 0.05f) + 0.5f * std::sin(TWO_PI * toneHz * 1.6f * t) * expDecay(t, 0.03f);
        out[i] = 0.6f * tone + noiseLevel * (hp.high + hp.band) * expDecay(t, decay);
    }
    return out;
}

Samples handClap() {
    Samples out = blank(0.4f);
    CRng rng(13);
    CSvf bp;
    bp.set(1300.0f, 0.55f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / 44100.0f;
        float env = 0.0f;
        // Three claps at 0, 11 and 22 ms, each a 6 ms burst; fmax keeps the loudest, so
        // overlapping bursts do not add up.
        for (int k = 0; k < 3; ++k) {
            float tk = t - 0.011f * k;
            if (tk >= 0.0f) env = std::fmax(env, expDecay(tk, 0.006f));
        }
        // From the third clap on, a softer 90 ms tail at 0.7 of full level is merged in the same
        // way.
        if (t > 0.022f) env = std::fmax(env, 0.7f * expDecay(t - 0.022f, 0.09f));
        bp.process(rng.signedUnit());
        out[i] = 2.0f * bp.band * env * declick(static_cast<int>(i), static_cast<int>(out.size()));
    }
    return out;
}

Samples hiHat(float decay, float brightnessHz) {
    Samples out = blank(decay * 6.0f);
    CRng rng(seedFor(decay, brightnessHz, 14));
    CSvf hp;
    hp.set(brightnessHz, 0.4f);
    // Square partials at inharmonic ratios give the metallic ring.
    const float ratios[] = {2.0f, 3.0f, 4.16f, 5.43f, 6.79f, 8.21f};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / 44100.0f;
        float metal = 0.0f;
        // Six square waves at 680 Hz times each ratio, from 1360 Hz up to about 5583 Hz, are mixed
        // into the noise before the high-pass.
        for (float r : ratios) metal += std::sin(TWO_PI * 40.0f * r * 17.0f * t) > 0.0f ? 1.0f : -1.0f;
        hp.process(0.7f * rng.signedUnit() + 0.08f * metal);
        // The fmin ramp reaches full level after 1/8000 s, about five samples, so the hat does not
        // click in at full amplitude.
        out[i] = hp.high * expDecay(t, decay) * std::fmin(1.0f, t * 8000.0f);
    }
    return out;
}

Samples crashCymbal(float decay) {
    Samples out = blank(decay * 4.0f);
    CRng rng(15);
    CSvf hp;
    hp.set(4500.0f, 0.3f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / 44100.0f;
        hp.process(rng.signedUnit());
        out[i] = (hp.high + 0.5f * hp.band) * expDecay(t, decay) * std::fmin(1.0f, t * 2000.0f) * declick(static_cast<int>(i), static_cast<int>(out.size()));
    }
    return out;
}

Samples tomDrum(float hz, float decay) {
    Samples out = blank(decay * 6.0f);
    CRng rng(seedFor(hz, decay, 16));
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / 44100.0f;
        // Pitch starts at 1.6 × hz and settles to hz with a 50 ms time constant; phase is
        // accumulated so the bend stays smooth.
        phase += TWO_PI * hz * (1.0f + 0.6f * expDecay(t, 0.05f)) / 44100.0f;
        out[i] = std::sin(phase) * expDecay(t, decay) + 0.2f * rng.signedUnit() * expDecay(t, 0.01f);
    }
    return out;
}

Samples shaker() {
    Samples out = blank(0.12f);
    CRng rng(17);
    CSvf bp;
    bp.set(6500.0f, 0.5f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / 44100.0f;
        bp.process(rng.signedUnit());
        // A linear 15 ms rise multiplied by a 25 ms decay.
        float env = std::fmin(1.0f, t / 0.015f) * expDecay(t, 0.025f);
        out[i] = bp.band * env * declick(static_cast<int>(i), static_cast<int>(out.size()));
    }
    return out;
}
