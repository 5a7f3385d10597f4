// Bass, keyboard, brass, guitar and lead voices built from oscillators, noise and filters.
#include <cmath>

#include "InstrumentHelpers.h"

// Two saws, the second started at phase 0.37 and 0.6% sharp, go through a low-pass filter. Its
// cutoff is cutoffHz times 1 + envAmount × expDecay(t, 0.08), so the envelope lifts the cutoff
// above cutoffHz by that factor.
Samples sawBass(float note, float seconds, float cutoffHz, float envAmount) {
    // The extra 0.05 s holds the 0.04 s release. `n` counts this tail, so declick fades the last
    // 64 samples of the whole buffer.
    Samples out = blank(seconds + 0.05f);
    float hz = midiToHz(note);
    CSaw a(0.0f), b(0.37f);
    CSvf f;
    int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        float t = i / 44100.0f;
        // The filter is set on every sample because its cutoff moves with t.
        f.set(cutoffHz * (1.0f + envAmount * expDecay(t, 0.08f)), 0.55f);
        f.process(0.5f * (a.next(hz) + b.next(hz * 1.006f)));
        out[i] = f.low * adsr(t, seconds, 0.003f, 0.1f, 0.8f, 0.04f) * declick(i, n);
    }
    return out;
}

// A low-passed mix of saw and narrow pulse with a fast sweep from 300 + 2600 Hz. A sine at four
// times the pitch decays quickly as the pop, and a plain sine at the pitch is mixed under them.
Samples slapBass(float note, float seconds) {
    Samples out = blank(seconds + 0.06f);
    float hz = midiToHz(note);
    CSaw saw;
    CPulse pulse(0.1f);
    CSvf f;
    int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        float t = i / 44100.0f;
        f.set(300.0f + 2600.0f * expDecay(t, 0.045f), 0.65f);
        f.process(0.6f * saw.next(hz) + 0.4f * pulse.next(hz, 0.3f));
        float pop = 0.5f * std::sin(TWO_PI * hz * 4.0f * t) * expDecay(t, 0.012f);
        out[i] = (f.low + pop + 0.5f * std::sin(TWO_PI * hz * t)) * adsr(t, seconds, 0.002f, 0.2f, 0.55f, 0.05f) * declick(i, n);
    }
    return out;
}

Samples subBass(float note, float seconds) {
    Samples out = blank(seconds + 0.05f);
    float hz = midiToHz(note);
    int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        float t = i / 44100.0f;
        // tanh(1.8 s) soft-clips the sine. The peaks flatten at about tanh(1.8) ≈ 0.95, which adds
        // odd harmonics.
        float s = std::sin(TWO_PI * hz * t);
        out[i] = std::tanh(1.8f * s) * adsr(t, seconds, 0.005f, 0.1f, 0.85f, 0.04f) * declick(i, n);
    }
    return out;
}

// Each note is five saws detuned from -1.1% to +1.2%. Their start phases are spread by 0.13 per
// voice and 0.07 per note. Summing into `out` and dividing by notes.size() keeps a chord's level
// independent of its note count.
Samples superSawPad(const std::vector<float>& notes, float seconds, float cutoffHz) {
    Samples out = blank(seconds + 0.4f);
    const float detune[] = {-0.011f, -0.005f, 0.0f, 0.006f, 0.012f};
    int n = static_cast<int>(out.size());
    for (size_t k = 0; k < notes.size(); ++k) {
        float hz = midiToHz(notes[k]);
        std::vector<CSaw> saws;
        for (int d = 0; d < 5; ++d) saws.emplace_back(0.13f * d + 0.07f * k);
        CSvf f;
        f.set(cutoffHz, 0.3f);
        for (int i = 0; i < n; ++i) {
            float t = i / 44100.0f;
            float s = 0.0f;
            for (int d = 0; d < 5; ++d) s += saws[d].next(hz * (1.0f + detune[d]));
            // Scaling by 0.2 keeps the sum of five saws near the range of one.
            f.process(s * 0.2f);
            out[i] += f.low * adsr(t, seconds, 0.04f, 0.3f, 0.8f, 0.35f) * declick(i, n) / notes.size();
        }
    }
    return out;
}

// There is no ADSR here. The level falls only by expDecay(t, 0.18), so `seconds` sets just the
// buffer length, plus 0.15 s.
Samples pluck(float note, float seconds) {
    Samples out = blank(seconds + 0.15f);
    float hz = midiToHz(note);
    CSaw saw;
    CSvf f;
    int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        float t = i / 44100.0f;
        f.set(500.0f + 5000.0f * expDecay(t, 0.06f), 0.4f);
        f.process(saw.next(hz));
        out[i] = f.low * expDecay(t, 0.18f) * declick(i, n);
    }
    return out;
}

Samples squareLead(float note, float seconds) {
    Samples out = blank(seconds + 0.1f);
    float hz = midiToHz(note);
    CPulse p;
    CSvf f;
    f.set(3200.0f, 0.3f);
    int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        float t = i / 44100.0f;
        // Vibrato is 0.4% deep at 5.5 Hz and fades in over 0.3 s. At t = 0.15 it is at half depth.
        float vib = 1.0f + 0.004f * std::sin(TWO_PI * 5.5f * t) * std::fmin(1.0f, t / 0.3f);
        f.process(p.next(hz * vib, 0.3f));
        out[i] = f.low * adsr(t, seconds, 0.01f, 0.1f, 0.7f, 0.08f) * declick(i, n);
    }
    return out;
}

Samples housePiano(const std::vector<float>& notes, float seconds) {
    Samples out = blank(seconds + 0.5f);
    int n = static_cast<int>(out.size());
    for (float note : notes) {
        float hz = midiToHz(note);
        for (int k = 1; k <= 9; ++k) {
            // Partials are stretched by sqrt(1 + 0.0004 k²). The 9th partial comes out about 1.6%
            // sharp, and the loop stops once a partial would pass 16 kHz, since higher k only goes
            // higher.
            float partialHz = hz * k * std::sqrt(1.0f + 0.0004f * k * k);
            if (partialHz > 16000.0f) break;
            float level = std::pow(static_cast<float>(k), -1.1f) * (k == 2 ? 1.3f : 1.0f);
            // Levels fall as k^-1.1, with the second partial raised by 1.3. Decay times shorten
            // with k, from 0.93 at k = 1 to 0.25 at k = 9.
            float decay = 1.4f / (1.0f + 0.5f * k);
            float w = TWO_PI * partialHz / 44100.0f;
            // Rotating phasor instead of a sine per sample.
            float c = std::cos(w), s = std::sin(w), x = 1.0f, y = 0.0f;
            for (int i = 0; i < n; ++i) {
                float t = i / 44100.0f;
                // After `seconds` every partial also decays with a 0.08 release.
                float release = t > seconds ? expDecay(t - seconds, 0.08f) : 1.0f;
                out[i] += level * y * expDecay(t, decay) * release;
                float nx = x * c - y * s;
                y = x * s + y * c;
                x = nx;
            }
        }
    }
    // The seed comes from the first note and the length, so the noise is repeatable. A short noise
    // burst decaying at 0.004 is added as the strike.
    CRng rng(seedFor(notes.empty() ? 0.0f : notes[0], seconds, 18));
    for (int i = 0; i < n; ++i) {
        float t = i / 44100.0f;
        out[i] = (out[i] / notes.size() + 0.1f * rng.signedUnit() * expDecay(t, 0.004f)) * declick(i, n);
    }
    return out;
}

Samples clavinet(const std::vector<float>& notes, float seconds) {
    Samples out = blank(seconds + 0.05f);
    int n = static_cast<int>(out.size());
    for (size_t k = 0; k < notes.size(); ++k) {
        float hz = midiToHz(notes[k]);
        CPulse p(0.21f * k);
        CSvf f;
        for (int i = 0; i < n; ++i) {
            float t = i / 44100.0f;
            f.set(900.0f + 3500.0f * expDecay(t, 0.05f), 0.75f);
            // Each note's pulse has width 0.18 and a start phase offset of 0.21 × k. The output
            // mixes band-pass with some high-pass from a resonant filter.
            f.process(p.next(hz, 0.18f));
            out[i] += (f.band + 0.4f * f.high) * adsr(t, seconds, 0.001f, 0.08f, 0.5f, 0.03f) * declick(i, n) / notes.size();
        }
    }
    return out;
}

Samples brassStab(const std::vector<float>& notes, float seconds) {
    Samples out = blank(seconds + 0.12f);
    int n = static_cast<int>(out.size());
    for (size_t k = 0; k < notes.size(); ++k) {
        float hz = midiToHz(notes[k]);
        CSaw a(0.1f * k), b(0.3f + 0.1f * k);
        CSvf f;
        for (int i = 0; i < n; ++i) {
            float t = i / 44100.0f;
            float env = adsr(t, seconds, 0.02f, 0.12f, 0.7f, 0.1f);
            // The cutoff follows the same ADSR as the level, from 500 Hz at silence to 4000 Hz at
            // full, so the note brightens as it swells.
            f.set(500.0f + 3500.0f * env, 0.2f);
            f.process(0.5f * (a.next(hz) + b.next(hz * 1.004f)));
            out[i] += f.low * env * declick(i, n) / notes.size();
        }
    }
    return out;
}

Samples heavyGuitar(const std::vector<float>& notes, float seconds, bool palmMuted) {
    Samples out = blank(seconds + (palmMuted ? 0.05f : 0.25f));
    int n = static_cast<int>(out.size());
    Samples dry(out.size(), 0.0f);
    for (size_t k = 0; k < notes.size(); ++k) {
        float hz = midiToHz(notes[k]);
        CSaw a(0.17f * k), b(0.61f + 0.11f * k);
        for (int i = 0; i < n; ++i) {
            float t = i / 44100.0f;
            // A palm-muted note uses a pure exponential decay that ignores `seconds`, and it gets
            // a 0.05 s tail instead of 0.25 s.
            float env = palmMuted ? expDecay(t, 0.09f) : adsr(t, seconds, 0.004f, 0.4f, 0.75f, 0.2f);
            // All notes are summed dry before the distortion, so the overdrive works on the chord
            // as a whole.
            dry[i] += 0.5f * (a.next(hz) + b.next(hz * 1.003f)) * env;
        }
    }
    // Overdrive, then a speaker-cabinet style band limit.
    CSvf pre, cab, body;
    pre.set(palmMuted ? 900.0f : 2500.0f, 0.2f);
    cab.set(3600.0f, 0.3f);
    body.set(110.0f, 0.2f);
    for (int i = 0; i < n; ++i) {
        pre.process(dry[i]);
        float driven = std::tanh(9.0f * pre.low);
        cab.process(driven);
        body.process(cab.low);
        // The 110 Hz low-pass of the cabinet output is subtracted at 0.6, which thins the lowest
        // frequencies.
        out[i] = (cab.low - 0.6f * body.low) * declick(i, n);
    }
    return out;
}

Samples glassLead(float note, float seconds) {
    Samples out = blank(seconds + 0.6f);
    float hz = midiToHz(note);
    int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        float t = i / 44100.0f;
        float vib = 1.0f + 0.006f * std::sin(TWO_PI * 4.8f * t) * std::fmin(1.0f, t / 0.5f);
        // The phase is computed from t directly, not accumulated, giving partials at 1, 2 and 3
        // times the pitch at levels 1, 0.3 and 0.12.
        float ph = TWO_PI * hz * vib * t;
        float s = std::sin(ph) + 0.3f * std::sin(2.0f * ph) + 0.12f * std::sin(3.0f * ph);
        out[i] = s * adsr(t, seconds, 0.15f, 0.3f, 0.8f, 0.5f) * declick(i, n);
    }
    return out;
}

Samples stringPad(const std::vector<float>& notes, float seconds) {
    Samples out = blank(seconds + 0.8f);
    int n = static_cast<int>(out.size());
    for (size_t k = 0; k < notes.size(); ++k) {
        float hz = midiToHz(notes[k]);
        CSaw a(0.23f * k), b(0.71f * k + 0.1f);
        CSvf f;
        f.set(1800.0f, 0.15f);
        for (int i = 0; i < n; ++i) {
            float t = i / 44100.0f;
            // Vibrato applies only to the first saw, and its LFO phase is offset by k per note so
            // chord notes do not wobble together. The second saw stays 0.7% sharp.
            float vib = 1.0f + 0.003f * std::sin(TWO_PI * 5.0f * t + k);
            f.process(0.5f * (a.next(hz * vib) + b.next(hz * 1.007f)));
            out[i] += f.low * adsr(t, seconds, 0.3f, 0.4f, 0.85f, 0.7f) * declick(i, n) / notes.size();
        }
    }
    return out;
}
