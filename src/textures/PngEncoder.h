// Encodes pixels as a PNG file (8-bit RGB, zlib-compressed), e.g. for screenshots.
#pragma once

#include <string>
#include <vector>

// rows: height rows of width x 3 bytes (red, green, blue), top row first. Empty on failure.
std::string encodePng(int width, int height, const std::vector<unsigned char>& rows);
