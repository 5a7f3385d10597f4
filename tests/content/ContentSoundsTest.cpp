// The generated sounds and tracks: the right format and length, loud enough, never clipped,
// decodable by SDL_mixer as the game plays them, and the tracks loop without a gap.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "ContentFiles.h"
#include "MusicTrackLabels.h"

namespace {

// Loudness summary of one run of 16-bit samples, filled by measure; peak, rms and mean are
// fractions of full scale (32768), and clipped counts samples sitting on either rail.
struct Levels {
    double peak = 0;  // of full scale
    double rms = 0;
    double mean = 0;  // DC offset, of full scale
    long clipped = 0;
};

// Divides each visited sample by 32768, so -32768 maps to -1.0 and 32767 to just under 1.0; when n
// is zero, rms and mean stay 0 instead of dividing by a zero count.
Levels measure(const int16_t* s, size_t n, size_t stride = 1) {
    Levels l;
    double sum = 0, total = 0;
    size_t count = 0;
    for (size_t i = 0; i < n; i += stride) {
        double v = s[i] / 32768.0;
        total += v;
        l.peak = std::max(l.peak, std::fabs(v));
        // Only the two extreme int16 values count as clipped: 32767 and -32768 do, 32766 does not.
        if (s[i] >= 32767 || s[i] <= -32768) ++l.clipped;
        sum += v * v;
        ++count;
    }
    l.rms = count ? std::sqrt(sum / count) : 0;
    l.mean = count ? total / count : 0;
    return l;
}

// Clamping at 1e-9 keeps pure silence finite: it comes out as -180 dB instead of the log of zero.
double decibels(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

struct Effect {
    const char* name;
    double minSeconds, maxSeconds;
};

// Lengths chosen for how the game plays them: the click is dropped while another file
// sound plays, so it is short; a push lasts ten frames; steps repeat as walking.
const Effect EFFECTS[] = {{"door.wav", 0.6, 2.0},   {"done.wav", 0.6, 2.0},     {"push.wav", 0.15, 0.5},
                          {"fridge.wav", 0.4, 1.5}, {"button.wav", 0.02, 0.15}, {"title.wav", 0.3, 1.5},
                          {"step.wav", 0.25, 0.45}};

// Brings up SDL audio on the dummy driver, so no sound device is needed, and opens the mixer at
// 44100 Hz, native-endian signed 16-bit stereo; ready is false if either step fails. The
// environment variable is set before the subsystem starts so SDL sees it.
class Mixer {
public:
    Mixer() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        Mix_Init(MIX_INIT_MP3);
        ready = ready && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    // Audio is closed only if it was opened, but the mixer and subsystem are shut down in every
    // case.
    ~Mixer() {
        if (ready) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool ready;
};

}  // namespace

TEST(ContentSounds, EffectsArePcmWavesOfTheRightLengthAndLevel) {
    for (const Effect& e : EFFECTS) {
        SCOPED_TRACE(e.name);
        std::string bytes = readBytes(gameFile(std::string("sounds/") + e.name));
        ASSERT_GT(bytes.size(), 44u) << "missing or truncated";
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(readLittle16(bytes, 20), 1u) << "not PCM";
        EXPECT_EQ(readLittle16(bytes, 22), 1u) << "not mono";
        EXPECT_EQ(readLittle32(bytes, 24), 44100u);
        EXPECT_EQ(readLittle16(bytes, 34), 16u);
        // These fixed offsets assume the plain 44-byte header: a 16-byte fmt chunk followed
        // directly by the data chunk at offset 36.
        ASSERT_EQ(bytes.substr(36, 4), "data");
        size_t dataBytes = readLittle32(bytes, 40);
        // The file must end exactly where the data chunk ends, so no further chunks may follow it.
        ASSERT_EQ(bytes.size(), 44 + dataBytes);
        const int16_t* samples = reinterpret_cast<const int16_t*>(bytes.data() + 44);
        size_t n = dataBytes / 2;
        // The length in seconds is samples over 44100, e.g. 22050 samples give 0.5 s.
        double seconds = n / 44100.0;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
        Levels l = measure(samples, n);
        EXPECT_EQ(l.clipped, 0);
        EXPECT_LT(l.peak, 0.95);
        EXPECT_GT(l.peak, 0.3) << "too quiet";
        EXPECT_GT(decibels(l.rms), -32.0) << "mostly silence";
        EXPECT_LT(std::fabs(l.mean), 0.01) << "DC offset";
        // Starts and ends at rest, so no click at either end.
        EXPECT_LT(std::abs(samples[0]), 1000);
        EXPECT_LT(std::abs(samples[n - 1]), 300);
    }
}

TEST(ContentSounds, EverySoundDecodesWithSdlMixer) {
    Mixer mixer;
    ASSERT_TRUE(mixer.ready) << Mix_GetError();
    for (const std::string& name : contentSoundNames()) {
        SCOPED_TRACE(name);
        std::string path = gameFile("sounds/" + name);
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Mix_LoadWAV converts every file, mp3 included, to the opened output format; 44100 / 50
        // is 882 bytes, which is about 220 stereo frames.
        EXPECT_GT(chunk->alen, 44100u / 50);
        Mix_FreeChunk(chunk);
        if (name.find(".mp3") != std::string::npos) {
            Mix_Music* music = Mix_LoadMUS(path.c_str());
            EXPECT_NE(music, nullptr) << Mix_GetError();
            if (music) Mix_FreeMusic(music);
        }
    }
}

TEST(ContentSounds, TracksLastLongEnoughAreNeverSilentOrClippedAndLoopWithoutAGap) {
    Mixer mixer;
    ASSERT_TRUE(mixer.ready) << Mix_GetError();
    for (const char* name : {"gaga.mp3", "sofarockers.mp3", "praiseyou.mp3", "harvesterofsorrow.mp3"}) {
        SCOPED_TRACE(name);
        Mix_Chunk* chunk = Mix_LoadWAV(gameFile(std::string("sounds/") + name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const int16_t* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        // The chunk holds the opened format, two channels of 16 bits, so each frame is 4 bytes and
        // holds two interleaved samples.
        size_t frames = chunk->alen / 4;  // stereo, 16 bit
        double seconds = frames / 44100.0;
        EXPECT_GE(seconds, 45.0);
        EXPECT_LE(seconds, 90.0);
        Levels all = measure(s, frames * 2);
        EXPECT_EQ(all.clipped, 0);
        EXPECT_GT(decibels(all.rms), -22.0) << "too quiet";
        EXPECT_LT(std::fabs(all.mean), 0.002) << "DC offset";
        // Every two seconds carry music.
        size_t window = 2 * 44100;
        // Windows of 88200 frames step through the track; a trailing piece shorter than two
        // seconds is not checked. Each frame offset is doubled because a frame holds two samples.
        for (size_t start = 0; start + window <= frames; start += window)
            EXPECT_GT(decibels(measure(s + 2 * start, window * 2).rms), -36.0) << "silent near " << start / 44100.0 << " s";
        // At the loop point: sound on both sides, and the step from the last frame to the
        // first no larger than the steps the music itself makes.
        size_t edge = 44100 / 20;
        // Both ends of the track are checked over 2205 frames each, that is 50 ms.
        EXPECT_GT(decibels(measure(s, edge * 2).rms), -36.0) << "silent start";
        EXPECT_GT(decibels(measure(s + 2 * (frames - edge), edge * 2).rms), -36.0) << "silent end";
        std::vector<int> steps;
        // Only the left channel, the even indices, is used for the step sizes.
        for (size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[2 * i] - s[2 * (i - 1)]));
        std::sort(steps.begin(), steps.end());
        // The 99.9th percentile of the sorted steps, e.g. index 99,900 out of 100,000 steps, so a
        // few sharp transients in the music do not set the limit.
        int typical = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(s[0] - s[2 * (frames - 1)]), typical) << "a jump where the track repeats";
        Mix_FreeChunk(chunk);
    }
}

// Each label must be non-empty, at most 30 characters, free of capitals and unique; insert returns
// false in second when the label was already seen.
TEST(ContentSounds, TrackLabelsAreDistinctLowerCaseNames) {
    std::set<std::string> seen;
    for (const char* label : MUSIC_TRACK_LABELS) {
        std::string text(label);
        EXPECT_FALSE(text.empty());
        EXPECT_LE(text.size(), 30u) << text << " does not fit the options row";
        for (char c : text) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << text;
        EXPECT_TRUE(seen.insert(text).second) << text << " twice";
    }
}
