// Sound files for tests, made in memory: a PCM tone (WAV) and silent MP3 frames.
// Write them with TempDir::write.
#pragma once

#include <string>

// 16-bit mono PCM WAV, 22050 Hz, a 440 Hz tone of the given length.
std::string makeWave(double seconds);
// MPEG-1 Layer III at 128 kbit/s, 44.1 kHz, of silent frames lasting about the given length.
std::string makeSilentMp3(double seconds);
