// The checksum of a level file as read: FNV-1a over 32 bits of every byte of the file, in
// file order. A replay keeps it to tell whether the level it was played on is the one
// loaded now. Any tool can compute it again from the file alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

const uint32_t FNV1A_START = 2166136261u;
const uint32_t FNV1A_PRIME = 16777619u;

// The checksum after one more byte.
inline uint32_t fnv1a(uint32_t hash, unsigned char byte)
{
    return (hash ^ byte) * FNV1A_PRIME;
}

// The checksum of a run of bytes, continuing from `hash`.
uint32_t fnv1a(const void* bytes, size_t length, uint32_t hash = FNV1A_START);

// The checksum of everything from the file's current position to its end.
uint32_t levelFileChecksum(FILE* file);
