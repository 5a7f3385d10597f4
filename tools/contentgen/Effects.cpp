// The game's sound effects, synthesised from noise, envelopes, filters and simple
// resonators: door creak, level-done jingle, crate scrape, crate landing in a fridge,
// interface click, title thud and a footstep. Mono, 16-bit, 44.1 kHz.
#include <algorithm>
#include <cmath>

#include "Dsp.h"
#include "SoundSet.h"

namespace {

// Zero-filled buffer of the given length at 44.1 kHz; the helpers below mix into such buffers with
// +=.
std::vector<float> silence(float seconds) { return std::vector<float>(secondsToSamples(seconds), 0.0f); }

// A struck glass: a few inharmonic partials with short decays.
void addClink(std::vector<float>& out, float at, float baseHz, float gain, float decay) {
    const float ratios[] = {1.0f, 2.32f, 4.25f, 6.63f};
    const float levels[] = {1.0f, 0.55f, 0.35f, 0.2f};
    // Writing starts at sample at·44100 and runs for six decay constants, stopping at the buffer
    // end, so a late clink is cut short rather than overrunning.
    int start = secondsToSamples(at);
    int n = secondsToSamples(decay * 6.0f);
    for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
        float t = i / 44100.0f;
        float s = 0.0f;
        // Partial p decays over decay/(1 + 0.6p), so upper partials die first: with decay 0.1 s
        // the fourth partial's time constant is about 0.036 s.
        for (int p = 0; p < 4; ++p) s += levels[p] * std::sin(TWO_PI * baseHz * ratios[p] * t) * expDecay(t, decay / (1.0f + p * 0.6f));
        // The result is added to what is already there; the 0.25 ms ramp keeps the sine partials
        // from starting with a click.
        out[start + i] += gain * s * std::fmin(1.0f, t * 4000.0f);
    }
}

// A low thump: a sine falling in pitch with a burst of dark noise.
void addThump(std::vector<float>& out, float at, float fromHz, float toHz, float decay, float gain, CRng& rng) {
    int start = secondsToSamples(at);
    int n = secondsToSamples(decay * 7.0f);
    float phase = 0.0f;
    CSvf noiseFilter;
    // Noise is low-passed at 400 Hz; rng is shared by reference, so the caller's stream advances
    // by one draw per sample.
    noiseFilter.set(400.0f, 0.2f);
    for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
        float t = i / 44100.0f;
        // Pitch falls from fromHz to toHz with a 40 ms time constant, and phase is accumulated so
        // the sweep stays continuous.
        float hz = toHz + (fromHz - toHz) * expDecay(t, 0.04f);
        phase += TWO_PI * hz / 44100.0f;
        noiseFilter.process(rng.signedUnit());
        float body = std::sin(phase) * expDecay(t, decay);
        float hit = noiseFilter.low * 2.5f * expDecay(t, 0.02f);
        out[start + i] += gain * (body + hit) * std::fmin(1.0f, t * 2000.0f);
    }
}

void fadeOut(std::vector<float>& v, float seconds) {
    int n = std::min(static_cast<int>(v.size()), secondsToSamples(seconds));
    // A linear ramp over the last n samples: the final sample gets 0/n = 0, and the one n samples
    // back keeps nearly full level; n is clamped to the buffer size.
    for (int i = 0; i < n; ++i) v[v.size() - 1 - i] *= static_cast<float>(i) / n;
}

// Door hinge: stick-slip pulses at a wandering rate excite three resonances.
std::vector<float> doorCreak() {
    std::vector<float> out = silence(1.3f);
    CRng rng(301);
    CSvf r1, r2, r3;
    r1.set(620.0f, 0.93f);
    r2.set(1330.0f, 0.93f);
    r3.set(2450.0f, 0.9f);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / 44100.0f;
        // The pulse rate swells from 30 Hz through 68 Hz at the midpoint and back toward 30 Hz,
        // with a 3.1 Hz wobble of ±6 Hz on top.
        float rate = 30.0f + 38.0f * std::sin(3.14159265f * t / 1.3f) + 6.0f * std::sin(TWO_PI * 3.1f * t);
        // The ±15% jitter on each step makes the pulse spacing irregular.
        phase += rate * (1.0f + 0.15f * rng.signedUnit()) / 44100.0f;
        float pulse = 0.0f;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            // Each wrap of the phase gives a one-sample impulse that rings the three
            // high-resonance filters.
            pulse = 1.0f;
        }
        float x = pulse + 0.02f * rng.signedUnit();
        r1.process(x);
        r2.process(x);
        r3.process(x);
        // An 80 ms fade-in, and a 350 ms fade-out that reaches zero exactly at the 1.3 s end.
        float env = std::fmin(1.0f, t / 0.08f) * std::fmin(1.0f, (1.3f - t) / 0.35f);
        out[i] = env * (r1.band + 0.7f * r2.band + 0.35f * r3.band);
    }
    // The latch clicks free at the start.
    addClink(out, 0.0f, 900.0f, 0.2f, 0.015f);
    // Normalising after the clink is mixed in sets the peak of the combined sound to 0.7.
    normalise(out, 0.7f);
    return out;
}

// A rising major arpeggio on mallets, ending on a chord.
std::vector<float> doneJingle() {
    std::vector<float> out = silence(1.5f);
    auto mallet = [&out](float at, float note, float gain) {
        float hz = midiToHz(note);
        int start = secondsToSamples(at);
        int n = secondsToSamples(1.0f);
        for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
            float t = i / 44100.0f;
            float s = std::sin(TWO_PI * hz * t) * expDecay(t, 0.35f) + 0.4f * std::sin(TWO_PI * hz * 4.0f * t) * expDecay(t, 0.05f) +
                      0.25f * std::sin(TWO_PI * hz * 2.0f * t) * expDecay(t, 0.15f);
            out[start + i] += gain * s * std::fmin(1.0f, t * 1500.0f);
        }
    };
    // MIDI notes, so midiToHz(72) = 440·2^(3/12) ≈ 523 Hz; they are struck 90 ms apart, from 0 to
    // 0.27 s.
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) mallet(0.09f * i, notes[i], 0.5f);
    // The closing chord at 0.45 s adds note 88 on top; its one-second tails end at 1.45 s, inside
    // the 1.5 s buffer.
    mallet(0.45f, 76, 0.35f);
    mallet(0.45f, 79, 0.35f);
    mallet(0.45f, 84, 0.4f);
    mallet(0.45f, 88, 0.3f);
    fadeOut(out, 0.2f);
    normalise(out, 0.7f);
    return out;
}

// A crate dragged one unit: grainy band-passed noise in stick-slip bursts, with the
// bottles rattling.
std::vector<float> crateScrape() {
    std::vector<float> out = silence(0.42f);
    CRng rng(401);
    CSvf band, low;
    band.set(700.0f, 0.6f);
    low.set(180.0f, 0.5f);
    float grab = 0.0f, phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / 44100.0f;
        // About 34 grabs a second, with each phase step jittered by ±10 Hz.
        phase += (34.0f + 10.0f * rng.signedUnit()) / 44100.0f;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            grab = 0.6f + 0.4f * rng.uniform();
        }
        // A per-sample factor of 0.9985 gives a time constant of about 1/0.0015 ≈ 667 samples,
        // roughly 15 ms.
        grab *= 0.9985f;
        float n = rng.signedUnit();
        band.process(n);
        low.process(n);
        float env = std::fmin(1.0f, t / 0.02f) * std::fmin(1.0f, (0.42f - t) / 0.09f);
        // The band-passed noise is louder while a grab is fresh; the low-passed noise is a steady
        // rumble under it.
        out[i] = env * ((0.4f + grab) * band.band * 1.6f + 0.8f * low.low);
    }
    // Six clinks start 60 ms apart from 20 ms, each pushed later by 0.02·rng.uniform() s; their
    // tails are cut where the 0.42 s buffer ends.
    for (int k = 0; k < 6; ++k) addClink(out, 0.02f + 0.06f * k + 0.02f * rng.uniform(), rng.range(1900.0f, 2600.0f), 0.05f, 0.03f);
    normalise(out, 0.6f);
    return out;
}

// A crate settling into a fridge: a hollow thump and the bottles clinking.
std::vector<float> fridgeLanding() {
    std::vector<float> out = silence(0.9f);
    CRng rng(501);
    // The thump draws from rng first, so the cabinet ring and the clinks use the stream after it.
    addThump(out, 0.0f, 140.0f, 62.0f, 0.09f, 1.0f, rng);
    // Hollow cabinet ring.
    CSvf body;
    body.set(230.0f, 0.9f);
    // A 20 ms noise burst excites a 230 Hz resonator for 0.5 s, which lies inside the 0.9 s
    // buffer.
    for (int i = 0; i < secondsToSamples(0.5f); ++i) {
        float t = i / 44100.0f;
        body.process(rng.signedUnit() * expDecay(t, 0.02f));
        out[i] += 0.5f * body.band;
    }
    float at = 0.005f;
    for (int k = 0; k < 9; ++k) {
        // Clink gains fall as 0.32·e^(-k/4): 0.32 for the first and about 0.043 for the ninth.
        addClink(out, at, rng.range(1500.0f, 2700.0f), 0.32f * expDecay(static_cast<float>(k), 4.0f), rng.range(0.06f, 0.14f));
        at += rng.range(0.02f, 0.06f);
    }
    fadeOut(out, 0.15f);
    normalise(out, 0.75f);
    return out;
}

// A short dry tick for menu moves.
std::vector<float> buttonClick() {
    std::vector<float> out = silence(0.06f);
    CRng rng(601);
    CSvf band;
    band.set(3200.0f, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / 44100.0f;
        band.process(rng.signedUnit());
        // A 3 ms noise tick plus a 1750 Hz ping lasting about 8 ms, behind a 0.5 ms attack ramp.
        out[i] = (band.band * expDecay(t, 0.003f) + 0.6f * std::sin(TWO_PI * 1750.0f * t) * expDecay(t, 0.008f)) *
                 std::fmin(1.0f, t * 2000.0f);
    }
    fadeOut(out, 0.01f);
    normalise(out, 0.55f);
    return out;
}

// The logo landing: a deep thud with a faint icy shimmer.
std::vector<float> titleThud() {
    std::vector<float> out = silence(0.9f);
    CRng rng(701);
    // The thump asks for 7 × 0.22 = 1.54 s of samples, but the buffer is 0.9 s, so addThump stops
    // at its end and fadeOut closes it off.
    addThump(out, 0.0f, 120.0f, 44.0f, 0.22f, 1.0f, rng);
    const float shimmer[] = {3100.0f, 4230.0f, 5370.0f, 6120.0f};
    // Four fixed high partials are struck 12 ms apart.
    for (int k = 0; k < 4; ++k) addClink(out, 0.01f + 0.012f * k, shimmer[k], 0.06f, 0.12f);
    fadeOut(out, 0.2f);
    normalise(out, 0.8f);
    return out;
}

// One footstep: heel, then toe, with a little grit.
std::vector<float> footstep() {
    std::vector<float> out = silence(0.35f);
    CRng rng(801);
    CSvf heel, toe, grit;
    heel.set(500.0f, 0.3f);
    toe.set(1400.0f, 0.4f);
    grit.set(3500.0f, 0.5f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / 44100.0f;
        float n = rng.signedUnit();
        heel.process(n);
        toe.process(n);
        grit.process(n);
        // The heel is low-passed noise plus an 85 Hz sine, both gone within a few tens of
        // milliseconds.
        float s = 1.4f * heel.low * expDecay(t, 0.025f) + 0.5f * std::sin(TWO_PI * 85.0f * t) * expDecay(t, 0.035f);
        // The toe lands 85 ms later as a 20 ms burst of noise band-passed around 1400 Hz.
        if (t > 0.085f) s += 0.8f * toe.band * expDecay(t - 0.085f, 0.02f);
        // Grit is shaped by half a sine over 20 to 200 ms, rising from zero to full at 110 ms and
        // back to zero.
        if (t > 0.02f && t < 0.2f) s += 0.12f * grit.band * std::sin(3.14159265f * (t - 0.02f) / 0.18f);
        out[i] = s * std::fmin(1.0f, t * 3000.0f);
    }
    fadeOut(out, 0.1f);
    normalise(out, 0.5f);
    return out;
}

}  // namespace

void makeEffects(SoundSet& set) {
    // Each effect is generated here and its samples are handed to set.saveWave with a file name.
    set.saveWave(doorCreak(), 1, "door.wav");
    set.saveWave(doneJingle(), 1, "done.wav");
    set.saveWave(crateScrape(), 1, "push.wav");
    set.saveWave(fridgeLanding(), 1, "fridge.wav");
    set.saveWave(buttonClick(), 1, "button.wav");
    set.saveWave(titleThud(), 1, "title.wav");
    set.saveWave(footstep(), 1, "step.wav");
}
