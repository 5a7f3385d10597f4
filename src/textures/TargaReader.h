// Decoding of uncompressed Targa images (24-bit colour, 32-bit colour with alpha,
// 8-bit grey), without GL, so that tools and tests can use it headless.
#pragma once

#include <cstddef>
#include <string>

#include "DecodedImage.h"

// Decodes an image held in memory. Rows come out in file order; 24- and 32-bit pixels are
// turned from blue-green-red[-alpha] into red-green-blue[-alpha]. On failure the result is
// false and error says why.
bool decodeTarga(const unsigned char* bytes, size_t size, DecodedImage& image, std::string& error);

// Reads and decodes a Targa file (game path, '\' or '/' as separator).
bool readTargaFile(const char* fileName, DecodedImage& image, std::string& error);
