// Checksums of level files.
#include "LevelChecksum.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Files.h"
#include "SizeBound.h"

std::string checksumOfBytes(const std::string& bytes)
{
    // FNV-1a: starting from the offset basis, each byte is xored into the hash, which is then
    // multiplied by the 64-bit FNV prime, wrapping modulo 2^64.
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char text[17];
    // The format pads to sixteen lower case hex digits, which with the terminator fill text's 17
    // bytes.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool levelFileChecksum(int levelNumber, std::string& checksum, std::string& reason)
{
    if (levelNumber < 1 || levelNumber > 99) {
        reason = "there is no level " + std::to_string(levelNumber);
        return false;
    }
    char path[32];
    // For example, level 7 gives maps\level07.s3d, with the backslash path as the game opens it.
    std::snprintf(path, sizeof path, "maps\\level%02d.s3d", levelNumber);
    FILE* file = openGameFile(path, "rb");
    if (!file) {
        reason = std::string("level ") + std::to_string(levelNumber) + " is not there (" + std::strerror(errno) + ")";
        return false;
    }
    std::string bytes;
    // The size bound is checked before any read. If it fails, the loop never runs and the "cannot
    // be read" reason is reported.
    bool ok = withinSizeBound(file, LEVEL_FILE_BOUND, path);
    char buffer[8192];
    std::size_t got = 0;
    while (ok && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    // A read error ends the loop just as end of file does; ferror tells the two apart.
    ok = ok && !std::ferror(file);
    std::fclose(file);
    if (!ok) {
        reason = std::string("level ") + std::to_string(levelNumber) + " cannot be read";
        return false;
    }
    checksum = checksumOfBytes(bytes);
    return true;
}
