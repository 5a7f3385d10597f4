// Synthesised instruments for the music. Each call returns one note or hit as mono
// samples at 44.1 kHz, including its release tail.
#pragma once

#include <vector>

using Samples = std::vector<float>;

// Drums.
Samples kickDrum(float startHz, float endHz, float decay, float click);
Samples snareDrum(float toneHz, float decay, float noiseLevel);
Samples handClap();
Samples hiHat(float decay, float brightnessHz);
Samples crashCymbal(float decay);
Samples tomDrum(float hz, float decay);
Samples shaker();

// Bass.
Samples sawBass(float note, float seconds, float cutoffHz, float envAmount);
Samples slapBass(float note, float seconds);
Samples subBass(float note, float seconds);

// Chords and leads. `notes` are MIDI note numbers.
Samples superSawPad(const std::vector<float>& notes, float seconds, float cutoffHz);
Samples pluck(float note, float seconds);
Samples squareLead(float note, float seconds);
Samples housePiano(const std::vector<float>& notes, float seconds);
Samples clavinet(const std::vector<float>& notes, float seconds);
Samples brassStab(const std::vector<float>& notes, float seconds);
Samples heavyGuitar(const std::vector<float>& notes, float seconds, bool palmMuted);
Samples glassLead(float note, float seconds);
Samples stringPad(const std::vector<float>& notes, float seconds);
