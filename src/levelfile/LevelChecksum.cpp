// FNV-1a checksums of level files.
#include "LevelChecksum.h"

uint32_t fnv1a(const void* bytes, size_t length, uint32_t hash)
{
    const unsigned char* at = static_cast<const unsigned char*>(bytes);
    // Bytes go through the one-byte step in order, so hashing a file in blocks gives the same
    // value as hashing it at once.
    for (size_t i = 0; i < length; ++i)
        hash = fnv1a(hash, at[i]);
    return hash;
}

uint32_t levelFileChecksum(FILE* file)
{
    uint32_t hash = FNV1A_START;
    unsigned char block[4096];
    size_t got;
    // A null file hashes nothing and gives FNV1A_START; a read error ends the loop like the end of
    // the file.
    while (file && (got = std::fread(block, 1, sizeof block, file)) > 0)
        hash = fnv1a(block, got, hash);
    return hash;
}
