// The sound generators' shared output: the runtime folder and whether every file was written.
#pragma once

#include <string>
#include <vector>

struct SoundSet {
    std::string gameDir;  // sounds go into gameDir + "/sounds"
    bool ok = true;

    // Writes sounds/<name> as 16-bit PCM WAV at 44.1 kHz (samples in -1..1, mono or
    // interleaved stereo).
    void saveWave(const std::vector<float>& samples, int channels, const std::string& name);
    // Encodes sounds/<name> as MP3 from interleaved stereo samples.
    void saveMp3(const std::vector<float>& stereo, const std::string& name);
};

const int SAMPLE_RATE = 44100;

void makeEffects(SoundSet& set);
void makeMusic(SoundSet& set);
