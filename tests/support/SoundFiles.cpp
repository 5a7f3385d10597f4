// Builds WAV and MP3 file contents in memory.
#include "SoundFiles.h"

#include <cmath>
#include <cstdint>

namespace {
void put32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void put16(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}
}

std::string makeWave(double seconds)
{
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string out = "RIFF";
    put32(out, 36 + samples * 2);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
    return out;
}

std::string makeSilentMp3(double seconds)
{
    // 1152 samples per frame; 417 bytes per frame at 128 kbit/s and 44.1 kHz without padding.
    // Zero side information and zero main data decode to silence.
    const int frames = static_cast<int>(seconds * 44100 / 1152) + 1;
    std::string frame(417, '\0');
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);  // MPEG-1, Layer III, no CRC
    frame[2] = static_cast<char>(0x90);  // 128 kbit/s, 44.1 kHz
    frame[3] = static_cast<char>(0xC0);  // mono
    std::string out;
    for (int i = 0; i < frames; ++i)
        out += frame;
    return out;
}
