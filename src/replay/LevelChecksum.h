// The checksum of a level as the game reads it: of the bytes of its level file, so that a
// replay made on one level is never played on another.
#pragma once

#include <string>

// Sixteen hexadecimal digits (64-bit FNV-1a of "maps\levelNN.s3d" as the game opens it).
// False, with the reason, when the file is missing, too large or cannot be read.
bool levelFileChecksum(int levelNumber, std::string& checksum, std::string& reason);

// The same checksum of bytes in memory.
std::string checksumOfBytes(const std::string& bytes);
