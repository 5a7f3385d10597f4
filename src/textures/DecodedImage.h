// Pixels of an image file after decoding, before any GL upload: rows bottom row first,
// tightly packed, one to four bytes per pixel.
#pragma once

#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;              // 1 grey, 3 red-green-blue, 4 red-green-blue-alpha
    std::vector<unsigned char> pixels;  // width x height x bytesPerPixel bytes
};
