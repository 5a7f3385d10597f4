// Decoding of uncompressed Targa images (24-bit colour, 32-bit colour with alpha,
// 8-bit grey), without GL, so that tools and tests can use it headless.
#pragma once

#include <cstddef>
#include <string>

#include "DecodedImage.h"

// The largest side any picture may have, whatever the GL implementation allows: the game's
// own pictures are far smaller, and a header claiming more is refused before any pixel is
// read or room for it is taken.
const int LARGEST_IMAGE_SIDE = 16384;

// Decodes an image held in memory. Rows come out in file order; 24- and 32-bit pixels are
// turned from blue-green-red[-alpha] into red-green-blue[-alpha]. On failure the result is
// false and error says why. A side larger than largestSide is refused.
bool decodeTarga(const unsigned char* bytes, size_t size, DecodedImage& image, std::string& error,
                 int largestSide = LARGEST_IMAGE_SIDE);

// Reads and decodes a Targa file (game path, '\' or '/' as separator). The claimed size is
// checked against largestSide (the GL limit, for a texture) and the file's real size before
// anything is allocated.
bool readTargaFile(const char* fileName, DecodedImage& image, std::string& error,
                   int largestSide = LARGEST_IMAGE_SIDE);
