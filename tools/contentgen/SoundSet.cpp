// Writing sounds: 16-bit PCM WAV files and MP3 tracks encoded with LAME.
#include "SoundSet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <lame/lame.h>

#include "ImageWriter.h"

static void put16(std::string& out, unsigned v) {
    // RIFF stores integers least significant byte first.
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

static void put32(std::string& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void SoundSet::saveWave(const std::vector<float>& samples, int channels, const std::string& name) {
    // samples holds every channel's values, so one second of stereo is 88200 samples and 176400
    // data bytes.
    unsigned dataBytes = static_cast<unsigned>(samples.size() * 2);
    std::string out;
    out += "RIFF";
    // The RIFF size counts everything after its own field: the 36 header bytes that follow plus
    // the data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<unsigned>(channels));
    put32(out, SAMPLE_RATE);
    // Byte rate is rate times channels times 2 bytes; the block align below is one frame of all
    // channels.
    put32(out, static_cast<unsigned>(SAMPLE_RATE * channels * 2));
    put16(out, static_cast<unsigned>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the scaled value in int16 range; 1 maps to 32767 and -1 to -32767,
        // and the int16-to-uint16 casts keep the two's-complement bits.
        float v = std::fmax(-1.0f, std::fmin(1.0f, s));
        long q = std::lround(v * 32767.0f);
        put16(out, static_cast<unsigned>(static_cast<uint16_t>(static_cast<int16_t>(q))));
    }
    // The write comes before && ok, so later files are still written after an earlier failure.
    ok = writeFileAtomically(gameDir + "/sounds/" + name, out) && ok;
}

void SoundSet::saveMp3(const std::vector<float>& stereo, const std::string& name) {
    // The LAME steps must run in order: init, settings, lame_init_params, encode, flush, then the
    // tag frame and close. Every exit after a successful init closes the handle.
    lame_global_flags* lame = lame_init();
    if (!lame) {
        std::fprintf(stderr, "contentgen: LAME could not be initialised for %s\n", name.c_str());
        ok = false;
        return;
    }
    lame_set_in_samplerate(lame, SAMPLE_RATE);
    lame_set_out_samplerate(lame, SAMPLE_RATE);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_brate(lame, 160);
    lame_set_quality(lame, 5);
    // The Info tag carries the encoder delay and padding, so players that honour it
    // loop the track without a gap.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        std::fprintf(stderr, "contentgen: LAME rejected the settings for %s\n", name.c_str());
        lame_close(lame);
        ok = false;
        return;
    }
    std::string out;
    const int frames = 4096;
    // Room for LAME's worst case of 1.25 bytes per frame plus 7200, doubled: (5120 + 7200) * 2 =
    // 24640 bytes.
    std::vector<unsigned char> buffer(static_cast<size_t>(1.25 * frames + 7200) * 2);
    // count is in stereo frames; an odd trailing sample is dropped.
    int count = static_cast<int>(stereo.size() / 2);
    bool failed = false;
    for (int start = 0; start < count && !failed; start += frames) {
        int n = std::min(frames, count - start);
        // Interleaved input, so frame start begins at float 2 * start.
        int bytes = lame_encode_buffer_interleaved_ieee_float(lame, stereo.data() + 2 * start, n, buffer.data(),
                                                              static_cast<int>(buffer.size()));
        if (bytes < 0) failed = true;
        else out.append(reinterpret_cast<char*>(buffer.data()), static_cast<size_t>(bytes));
    }
    if (!failed) {
        int bytes = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
        if (bytes < 0) failed = true;
        else out.append(reinterpret_cast<char*>(buffer.data()), static_cast<size_t>(bytes));
    }
    if (!failed) {
        // Replace the placeholder first frame with the finished Info tag.
        size_t tagBytes = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
        // The tag is copied over the start of the stream only when LAME returns one that fits in
        // what was encoded.
        if (tagBytes > 0 && tagBytes <= out.size()) out.replace(0, tagBytes, reinterpret_cast<char*>(buffer.data()), tagBytes);
    }
    lame_close(lame);
    if (failed) {
        std::fprintf(stderr, "contentgen: MP3 encoding of %s failed\n", name.c_str());
        ok = false;
        return;
    }
    ok = writeFileAtomically(gameDir + "/sounds/" + name, out) && ok;
}
