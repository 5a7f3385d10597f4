// The four music tracks, each our own composition, looped seamlessly:
//   gaga.mp3               electro pop, A minor, 120 bpm, 32 bars
//   sofarockers.mp3        funk groove, E, 104 bpm, 24 bars
//   praiseyou.mp3          house piano, F major / D minor, 124 bpm, 32 bars
//   harvesterofsorrow.mp3  slow heavy riff, drop D, 70 bpm, 16 bars
#include <map>
#include <vector>

#include "Arrangement.h"
#include "Instruments.h"
#include "LoopBus.h"
#include "SoundSet.h"

namespace {

// step may run past 16. Callers split it into a bar offset (step / 16) and a step within that bar.
struct Note {
    float step;   // sixteenth within the phrase
    float length; // in sixteenths
    float note;   // MIDI
};

using Chord = std::vector<float>;

// Returns a copy with every note shifted by the given number of semitones; the input is left
// unchanged.
Chord transpose(const Chord& c, float by) {
    Chord out = c;
    for (float& n : out) n += by;
    return out;
}

// Ducking under the kick on every beat.
std::function<float(int)> duck(const CArrangement& a, float depth, float recover) {
    // Captures the arrangement by reference, so the CArrangement must outlive the returned
    // function. Gain is 1 − depth × e^(−t / recover). With depth 0.7 and recover 0.12, gain is 0.3
    // on the beat and about 0.74 after 0.12 seconds.
    return [&a, depth, recover](int frame) {
        float t = a.secondsSinceBeat(frame);
        return 1.0f - depth * std::exp(-t / recover);
    };
}

// Each part is built on its own bus. Pad and bass are then ducked, everything is summed into mix
// with the echo and reverb returns, and the result is mastered.
std::vector<float> electroPop() {
    CArrangement a(120.0f, 32, 0.5f);
    int n = a.frames();
    CLoopBus drums(n), bass(n), pad(n), arp(n), lead(n), send(n);
    Samples kick = kickDrum(170.0f, 52.0f, 0.17f, 0.5f), clap = handClap(), hat = hiHat(0.03f, 7500.0f),
            openHat = hiHat(0.18f, 7000.0f);
    const Chord chords[] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const float roots[] = {45, 41, 48, 43};
    // Pads are rendered once per chord index and reused; each chord recurs every fourth bar.
    std::map<int, Samples> padCache;
    for (int bar = 0; bar < 32; ++bar) {
        int c = bar % 4;
        // Bars 24–27 keep only the beat-one kick and drop the bass.
        bool breakdown = bar >= 24 && bar < 28;
        for (int beat = 0; beat < 4; ++beat)
            if (!breakdown || beat == 0) drums.add(kick, a.at(bar, beat * 4.0f), 0.6f, 0.0f);
        drums.add(clap, a.at(bar, 4), 0.7f, 0.05f);
        drums.add(clap, a.at(bar, 12), 0.7f, 0.05f);
        for (int s = 0; s < 16; ++s) {
            bool sixteenths = bar >= 16;
            // Off-beat eighths get a hat, and odd bars swap step 14 for the open hat. From bar 16,
            // the odd sixteenths add quieter hats panned to the other side.
            if (s % 4 == 2) drums.add(bar % 2 && s == 14 ? openHat : hat, a.at(bar, s), 0.6f, 0.3f);
            else if (sixteenths && s % 2 == 1) drums.add(hat, a.at(bar, s), 0.3f, -0.3f);
        }
        if (!breakdown)
            for (int e = 0; e < 8; ++e)
                bass.add(sawBass(roots[c] + (e % 2 ? 12 : 0), a.seconds(1.6f), 700.0f, 3.0f), a.at(bar, e * 2.0f), 0.5f, 0.0f);
        if (!padCache.count(c)) padCache[c] = superSawPad(chords[c], a.seconds(16.0f), 4000.0f);
        pad.add(padCache[c], a.at(bar, 0), 0.5f, 0.0f);
        if (bar >= 8)
            for (int s = 0; s < 16; ++s) {
                // Cycles through the three chord tones an octave up, and steps 6, 7, 14 and 15 go
                // up a further octave. Step 6, for example, plays chord[0] + 24.
                float note = chords[c][s % 3] + 12.0f + (s % 8 >= 6 ? 12.0f : 0.0f);
                arp.add(pluck(note, a.seconds(0.8f)), a.at(bar, s), 0.22f, (s % 2) ? 0.4f : -0.4f);
            }
    }
    const Note melody[] = {{0, 3, 76},  {3, 3, 72},  {6, 2, 69},  {8, 2, 72},  {10, 2, 76}, {12, 4, 74},
                           {16, 3, 72}, {19, 3, 69}, {22, 2, 65}, {24, 4, 69}, {28, 4, 72},
                           {32, 3, 67}, {35, 3, 72}, {38, 2, 76}, {40, 4, 79}, {44, 4, 76},
                           {48, 6, 74}, {54, 2, 71}, {56, 4, 74}, {60, 4, 67}};
    // The melody spans 64 sixteenths (four bars) and is placed at bars 16, 20 and 28. Note {40, 4,
    // 79} in the phrase starting at bar 16 lands in bar 18 at step 8.
    for (int phrase : {16, 20, 28})
        for (const Note& m : melody) {
            int bar = phrase + static_cast<int>(m.step) / 16;
            lead.add(squareLead(m.note, a.seconds(m.length * 0.9f)), a.at(bar, m.step - 16.0f * (bar - phrase)), 0.3f, 0.0f);
        }
    // Ducking runs after all the adds, because shape only scales what is already on the bus.
    pad.shape(duck(a, 0.7f, 0.12f));
    bass.shape(duck(a, 0.5f, 0.08f));
    CLoopBus mix(n);
    drums.mixInto(mix, 1.0f);
    bass.mixInto(mix, 0.9f);
    pad.mixInto(mix, 0.8f);
    lead.mixInto(mix, 1.1f);
    arp.mixInto(mix, 1.0f);
    loopPingPong(arp, a.at(0, 3), 0.45f, 0.3f).mixInto(mix, 0.35f);
    // The send bus collects pad, lead and some drums. Only the reverb's wet output reaches mix.
    pad.mixInto(send, 0.5f);
    lead.mixInto(send, 1.0f);
    drums.mixInto(send, 0.15f);
    loopReverb(send, 0.84f, 0.3f).mixInto(mix, 0.35f);
    return masterLoop(mix, 1.4f, 0.6f);
}

std::vector<float> funkGroove() {
    CArrangement a(104.0f, 24, 0.56f);
    int n = a.frames();
    CLoopBus drums(n), bass(n), keys(n), horns(n), send(n);
    Samples kick = kickDrum(140.0f, 56.0f, 0.14f, 0.6f), snare = snareDrum(185.0f, 0.12f, 0.9f),
            ghost = snareDrum(185.0f, 0.05f, 0.6f), hat = hiHat(0.025f, 8000.0f), openHat = hiHat(0.15f, 7500.0f),
            crash = crashCymbal(0.9f);
    const Note bassLine[] = {{0, 2, 40},  {2, 1, 40},  {3, 1, 52},  {6, 1, 50},  {7, 1, 52},  {8, 2, 40},
                             {10, 1, 43}, {11, 1, 44}, {12, 1, 47}, {14, 1, 50}, {15, 1, 52}};
    const Chord e9 = {56, 62, 66, 69};
    const Chord e7Horns = {64, 68, 71, 74};
    const float clavSteps[] = {0, 2, 3, 6, 8, 10, 11, 14};
    std::map<int, Samples> clavCache;
    for (int bar = 0; bar < 24; ++bar) {
        // In bars 4 and 5 of each eight, bass, clav and horns all move up five semitones.
        float shift = (bar % 8 == 4 || bar % 8 == 5) ? 5.0f : 0.0f;  // up to A9 for two bars
        for (float s : {0.0f, 3.0f, 7.0f, 10.0f}) drums.add(kick, a.at(bar, s), 0.6f, 0.0f);
        drums.add(snare, a.at(bar, 4), 0.7f, 0.05f);
        drums.add(snare, a.at(bar, 12), 0.7f, 0.05f);
        for (float s : {6.0f, 9.0f, 15.0f}) drums.add(ghost, a.at(bar, s), 0.18f, 0.05f);
        for (int s = 0; s < 16; ++s) {
            if (s == 14 && bar % 2 == 1) drums.add(openHat, a.at(bar, s), 0.3f, 0.35f);
            else drums.add(hat, a.at(bar, s), s % 2 ? 0.2f : 0.4f, 0.35f);
        }
        if (bar % 8 == 0) drums.add(crash, a.at(bar, 0), 0.35f, -0.4f);
        for (const Note& b : bassLine) bass.add(slapBass(b.note + shift, a.seconds(b.length * 0.85f)), a.at(bar, b.step), 0.8f, 0.0f);
        // shift is always 0 or 5, so at most two clav chords are rendered.
        int key = static_cast<int>(shift);
        if (!clavCache.count(key)) clavCache[key] = clavinet(transpose(e9, shift), a.seconds(0.8f));
        // Clav hits on steps divisible by four are louder.
        for (float s : clavSteps) keys.add(clavCache[key], a.at(bar, s), (static_cast<int>(s) % 4 == 0) ? 0.35f : 0.25f, -0.35f);
        // From bar 8 on, every odd bar gets two horn stabs, at steps 10 and 14.
        if (bar >= 8 && bar % 2 == 1) {
            horns.add(brassStab(transpose(e7Horns, shift), a.seconds(1.5f)), a.at(bar, 10), 0.4f, 0.25f);
            horns.add(brassStab(transpose(e7Horns, shift), a.seconds(3.0f)), a.at(bar, 14), 0.45f, 0.25f);
        }
        // This fires only in bars 18 and 22. Both have bar % 8 equal to 2 or 6, so shift is 0
        // here.
        if (bar >= 16 && bar % 4 == 2) {
            const Note riff[] = {{0, 2, 76}, {3, 1, 79}, {4, 2, 80}, {7, 1, 79}, {8, 4, 76}};
            for (const Note& r : riff) horns.add(brassStab({r.note + shift}, a.seconds(r.length * 0.9f)), a.at(bar, r.step), 0.35f, 0.1f);
        }
    }
    CLoopBus mix(n);
    drums.mixInto(mix, 1.0f);
    bass.mixInto(mix, 1.0f);
    keys.mixInto(mix, 1.3f);
    horns.mixInto(mix, 1.1f);
    horns.mixInto(send, 1.0f);
    drums.mixInto(send, 0.2f);
    keys.mixInto(send, 0.3f);
    loopReverb(send, 0.78f, 0.4f).mixInto(mix, 0.3f);
    return masterLoop(mix, 1.7f, 0.6f);
}

std::vector<float> housePianoLoop() {
    CArrangement a(124.0f, 32, 0.52f);
    int n = a.frames();
    CLoopBus drums(n), bass(n), piano(n), strings(n), send(n);
    Samples kick = kickDrum(160.0f, 54.0f, 0.17f, 0.5f), clap = handClap(), openHat = hiHat(0.09f, 8000.0f),
            shake = shaker(), crash = crashCymbal(1.2f);
    const Chord chords[] = {{65, 69, 72, 76}, {64, 67, 71, 74}, {62, 65, 69, 72}, {60, 64, 67, 71}};
    const float roots[] = {41, 40, 38, 36};
    const Note stabs[] = {{0, 3, 0}, {3, 3, 0}, {6, 4, 0}, {10, 2, 0}, {12, 4, 0}};
    // Keyed by chord index and stab length. The lengths are 3, 4 and 2, so there are at most
    // twelve renders.
    std::map<std::pair<int, int>, Samples> pianoCache;
    for (int bar = 0; bar < 32; ++bar) {
        int c = bar % 4;
        // Bars 24 and 25 drop the kick and the bass.
        bool breakdown = bar >= 24 && bar < 26;
        for (int beat = 0; beat < 4; ++beat)
            if (!breakdown) drums.add(kick, a.at(bar, beat * 4.0f), 0.6f, 0.0f);
        drums.add(clap, a.at(bar, 4), 0.4f, -0.1f);
        drums.add(clap, a.at(bar, 12), 0.4f, -0.1f);
        for (int s = 2; s < 16; s += 4) drums.add(openHat, a.at(bar, s), 0.45f, 0.3f);
        if (bar >= 8)
            for (int s = 0; s < 16; ++s) drums.add(shake, a.at(bar, s), s % 2 ? 0.12f : 0.2f, -0.4f);
        if (bar % 16 == 0) drums.add(crash, a.at(bar, 0), 0.3f, 0.4f);
        // From bar 4, the bass hits the off-beat steps 2, 6, 10 and 14.
        if (bar >= 4 && !breakdown)
            for (int s = 2; s < 16; s += 4) bass.add(subBass(roots[c], a.seconds(1.7f)), a.at(bar, s), 0.5f, 0.0f);
        for (const Note& st : stabs) {
            auto key = std::make_pair(c, static_cast<int>(st.length));
            if (!pianoCache.count(key)) pianoCache[key] = housePiano(chords[c], a.seconds(st.length));
            piano.add(pianoCache[key], a.at(bar, st.step), 0.55f, 0.0f);
        }
        // From bar 16, the strings play the piano chord an octave lower. They are rendered anew
        // each bar.
        if (bar >= 16) strings.add(stringPad(transpose(chords[c], -12.0f), a.seconds(15.5f)), a.at(bar, 0), 0.3f, 0.0f);
    }
    piano.shape(duck(a, 0.25f, 0.1f));
    strings.shape(duck(a, 0.4f, 0.15f));
    CLoopBus mix(n);
    drums.mixInto(mix, 1.0f);
    bass.mixInto(mix, 0.9f);
    piano.mixInto(mix, 1.8f);
    strings.mixInto(mix, 0.9f);
    piano.mixInto(send, 0.6f);
    strings.mixInto(send, 0.6f);
    drums.mixInto(send, 0.1f);
    loopReverb(send, 0.82f, 0.35f).mixInto(mix, 0.35f);
    return masterLoop(mix, 1.4f, 0.6f);
}

std::vector<float> heavyRiff() {
    CArrangement a(70.0f, 16, 0.5f);
    int n = a.frames();
    CLoopBus drums(n), guitars(n), bass(n), lead(n), send(n);
    Samples kick = kickDrum(110.0f, 45.0f, 0.35f, 0.7f), snare = snareDrum(170.0f, 0.3f, 1.0f),
            ride = hiHat(0.3f, 5500.0f), crash = crashCymbal(1.6f), tomHigh = tomDrum(140.0f, 0.25f),
            tomLow = tomDrum(90.0f, 0.3f);
    const Chord d5 = {38, 45, 50}, f5 = {41, 48, 53}, g5 = {43, 50, 55}, bb5 = {46, 53, 58}, a5 = {45, 52, 57},
                eb5 = {39, 46, 51};
    struct Hit {
        float step, length;
        const Chord* chord;
        bool mute;
    };
    const std::vector<Hit> riffA = {{0, 4, &d5, false}, {4, 1, &d5, true}, {5, 1, &d5, true}, {6, 2, &f5, false},
                                    {8, 4, &g5, false}, {12, 1, &d5, true}, {13, 1, &d5, true}, {14, 2, &eb5, false}};
    const std::vector<Hit> riffB = {{0, 4, &d5, false}, {4, 1, &d5, true}, {5, 1, &d5, true}, {6, 2, &f5, false},
                                    {8, 3, &bb5, false}, {11, 3, &a5, false}, {14, 2, &f5, false}};
    const std::vector<Hit> riffC = {{0, 16, &d5, false}};
    for (int bar = 0; bar < 16; ++bar) {
        // part 7 plays one sustained chord under a tom fill; odd parts use riffB and even parts
        // riffA. Bar 13, for example, is part 5 and uses riffB.
        int part = bar % 8;
        const std::vector<Hit>& riff = part == 7 ? riffC : (part % 2 ? riffB : riffA);
        for (const Hit& h : riff) {
            Samples g = heavyGuitar(*h.chord, a.seconds(h.length * 0.95f), h.mute);
            guitars.add(g, a.at(bar, h.step), 0.5f, -0.5f);
            // The same rendered hit is added twice: once panned left, and again 441 frames later
            // panned right.
            guitars.add(g, a.at(bar, h.step) + 441, 0.45f, 0.5f);  // double-tracked
            // The bass follows the lowest note of each chord.
            bass.add(sawBass((*h.chord)[0], a.seconds(h.length * 0.95f), 260.0f, 1.5f), a.at(bar, h.step), 0.7f, 0.0f);
        }
        drums.add(kick, a.at(bar, 0), 1.0f, 0.0f);
        drums.add(kick, a.at(bar, 6), 0.8f, 0.0f);
        // The extra kicks on steps 4 and 5 are left out of the fill bar.
        if (part != 7) {
            drums.add(kick, a.at(bar, 4), 0.6f, 0.0f);
            drums.add(kick, a.at(bar, 5), 0.6f, 0.0f);
        }
        drums.add(snare, a.at(bar, 8), 0.9f, 0.0f);
        for (int s = 0; s < 16; s += 2) drums.add(ride, a.at(bar, s), s % 4 ? 0.12f : 0.2f, 0.4f);
        if (bar % 4 == 0) drums.add(crash, a.at(bar, 0), 0.45f, -0.3f);
        if (part == 7)
            for (int s = 8; s < 16; ++s) drums.add(s < 12 ? tomHigh : tomLow, a.at(bar, s), 0.6f, s < 12 ? 0.3f : -0.3f);
    }
    const Note melody[] = {{0, 12, 74},  {12, 4, 72},  {16, 8, 69},  {24, 8, 70},  {32, 16, 69},
                           {48, 8, 65},  {56, 8, 64},  {64, 12, 74}, {76, 4, 77},  {80, 8, 76},
                           {88, 8, 72},  {96, 16, 74}, {112, 16, 62}};
    for (const Note& m : melody) {
        // The 128-sixteenth melody fills bars 8–15. Note {76, 4, 77} lands in bar 12 at step 12.
        int bar = 8 + static_cast<int>(m.step) / 16;
        lead.add(glassLead(m.note, a.seconds(m.length * 0.95f)), a.at(bar, m.step - 16.0f * (bar - 8)), 0.35f, 0.15f);
    }
    CLoopBus mix(n);
    drums.mixInto(mix, 1.0f);
    guitars.mixInto(mix, 0.8f);
    bass.mixInto(mix, 0.8f);
    lead.mixInto(mix, 0.7f);
    lead.mixInto(send, 1.0f);
    drums.mixInto(send, 0.3f);
    guitars.mixInto(send, 0.15f);
    loopReverb(send, 0.86f, 0.3f).mixInto(mix, 0.4f);
    return masterLoop(mix, 1.6f, 0.6f);
}

}  // namespace

// Renders the four tracks in turn and passes each interleaved stereo buffer to saveMp3 under its
// file name.
void makeMusic(SoundSet& set) {
    set.saveMp3(electroPop(), "gaga.mp3");
    set.saveMp3(funkGroove(), "sofarockers.mp3");
    set.saveMp3(housePianoLoop(), "praiseyou.mp3");
    set.saveMp3(heavyRiff(), "harvesterofsorrow.mp3");
}
