// Decoding of Windows bitmaps to tightly packed red-green-blue rows, bottom row first,
// without GL. SDL2's bitmap loader does the work, so every bit depth, palette, RLE and
// both the 40-byte and the 12-byte information header are read.
#pragma once

#include <cstddef>
#include <string>

#include "DecodedImage.h"

// The four texts a failed bitmap load reports.
extern const char* const BITMAP_OPEN_FAILED;        // takes the file name
extern const char* const BITMAP_UNKNOWN_FORMAT;
extern const char* const BITMAP_CONVERSION_FAILED;
extern const char* const BITMAP_OUT_OF_MEMORY;

// Decodes a bitmap held in memory, with or without the 14-byte file header in front.
// On failure the result is false and message holds one of the texts above.
bool decodeBitmap(const unsigned char* bytes, size_t size, DecodedImage& image, std::string& message);

// Reads and decodes a bitmap file (game path, '\' or '/' as separator).
bool readBitmapFile(const char* fileName, DecodedImage& image, std::string& message);
