// Sound file bounds: size from fstat, length of a wave from its chunks.
#include "SoundFileCheck.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "Files.h"
#include "SizeBound.h"

namespace {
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
    uint32_t byteRate = 0;
    bool haveFormat = false;
    // The chunks in turn; at most a few thousand are looked at, so a file of tiny chunks
    // cannot keep the reader busy.
    for (int chunk = 0; chunk < 4096; ++chunk) {
        unsigned char head[8];
        if (std::fread(head, 1, sizeof head, file) != sizeof head)
            break;
        const uint32_t size = little32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < sizeof format || std::fread(format, 1, sizeof format, file) != sizeof format)
                break;
            byteRate = little32(format + 8);
            haveFormat = true;
            if (std::fseek(file, static_cast<long>(size - sizeof format + (size & 1)), SEEK_CUR) != 0)
                break;
            continue;
        }
        if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat || byteRate == 0) {
                *problem = "its sound data comes without a usable format";
                return false;
            }
            // The data there really is: a header may claim more than the file holds.
            const long start = std::ftell(file);
            struct stat info;
            long long present = size;
            if (start >= 0 && fstat(fileno(file), &info) == 0 && info.st_size - start < present)
                present = info.st_size - start;
            *seconds = static_cast<double>(present < 0 ? 0 : present) / byteRate;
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
    if (usable && effect) {
        double seconds = 0;
        std::string problem;
        if (!waveLength(file, &seconds, &problem)) {
            std::fprintf(stderr, "sound: not loading \"%s\": %s\n", gamePath, problem.c_str());
            usable = false;
        } else if (seconds > SOUND_EFFECT_SECONDS_BOUND) {
            std::fprintf(stderr, "sound: not loading \"%s\": %.0f seconds, longer than the %.0f a sound effect may last\n",
                         gamePath, seconds, SOUND_EFFECT_SECONDS_BOUND);
            usable = false;
        }
    }
    std::fclose(file);
    return usable;
}
