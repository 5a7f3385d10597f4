// Sound file bounds: size from fstat, length of a wave from its chunks.
#include "SoundFileCheck.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "Files.h"
#include "SizeBound.h"

namespace {
const uint32_t MAX_CHANNELS = 8;
const uint32_t LOWEST_RATE = 1000;
const uint32_t HIGHEST_RATE = 384000;

uint32_t little32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
}

bool waveLength(FILE* file, double* seconds, std::string* problem)
{
    unsigned char riff[12];
    if (std::fread(riff, 1, sizeof riff, file) != sizeof riff || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        *problem = "it is not a RIFF WAVE file";
        return false;
    }
    struct stat info;
    const long long fileSize = fstat(fileno(file), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
    uint32_t byteRate = 0;
    bool haveFormat = false;
    // The chunks in turn; at most a few thousand are looked at, so a file of tiny chunks
    // cannot keep the reader busy. The decoders allocate a chunk's claimed size before they
    // read it: every chunk, the sound data too, must lie within the file.
    for (int chunk = 0; chunk < 4096; ++chunk) {
        unsigned char head[8];
        if (std::fread(head, 1, sizeof head, file) != sizeof head)
            break;
        const uint32_t size = little32(head + 4);
        const long start = std::ftell(file);
        const bool data = std::memcmp(head, "data", 4) == 0;
        if (start >= 0 && start + static_cast<long long>(size) > fileSize) {
            *problem = data ? "the sound data is cut short: the file holds " + std::to_string(fileSize - start) +
                                  " of the " + std::to_string(size) + " bytes its header claims"
                            : std::string("a chunk claims more bytes than the file holds");
            return false;
        }
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < sizeof format || std::fread(format, 1, sizeof format, file) != sizeof format)
                break;
            byteRate = little32(format + 8);
            // The mixer converts every effect to its own rate: a rate or a channel count no
            // sound card has makes that conversion's sizes overflow.
            const uint32_t channels = format[2] | (format[3] << 8);
            const uint32_t rate = little32(format + 4);
            if (channels < 1 || channels > MAX_CHANNELS || rate < LOWEST_RATE || rate > HIGHEST_RATE) {
                *problem = "its format (" + std::to_string(channels) + " channels at " + std::to_string(rate) +
                           " Hz) is not one a sound card plays";
                return false;
            }
            haveFormat = true;
            if (std::fseek(file, static_cast<long>(size - sizeof format + (size & 1)), SEEK_CUR) != 0)
                break;
            continue;
        }
        if (data) {
            if (!haveFormat || byteRate == 0) {
                *problem = "its sound data comes without a usable format";
                return false;
            }
            *seconds = static_cast<double>(size) / byteRate;
            return true;
        }
        if (std::fseek(file, static_cast<long>(size) + (size & 1), SEEK_CUR) != 0)
            break;
    }
    *problem = "it has no sound data";
    return false;
}

bool soundFileUsable(const char* gamePath, bool effect)
{
    errno = 0;
    FILE* file = openGameFile(gamePath, "rb");
    if (!file) {
        // A sound the data folder lacks stays quiet, as it always has; others say why.
        if (errno != ENOENT && errno != EINVAL)
            std::fprintf(stderr, "sound: cannot open \"%s\": %s\n", gamePath, std::strerror(errno));
        return false;
    }
    bool usable = withinSizeBound(file, effect ? SOUND_EFFECT_FILE_BOUND : MUSIC_FILE_BOUND, gamePath);
    // Music is found by its content: a wave under a music name is checked as a wave too.
    unsigned char magic[4] = {};
    const bool riff = std::fread(magic, 1, sizeof magic, file) == sizeof magic && std::memcmp(magic, "RIFF", 4) == 0;
    std::rewind(file);
    if (usable && (effect || riff)) {
        double seconds = 0;
        std::string problem;
        if (!waveLength(file, &seconds, &problem)) {
            std::fprintf(stderr, "sound: not loading \"%s\": %s\n", gamePath, problem.c_str());
            usable = false;
        } else if (effect && seconds > SOUND_EFFECT_SECONDS_BOUND) {
            std::fprintf(stderr, "sound: not loading \"%s\": %.0f seconds, longer than the %.0f a sound effect may last\n",
                         gamePath, seconds, SOUND_EFFECT_SECONDS_BOUND);
            usable = false;
        }
    }
    std::fclose(file);
    return usable;
}
