// Writes a canvas as an 8-bit RGBA PNG (the format desktop icon themes want). The image data
// is stored in uncompressed deflate blocks: icons are small, and no compression library is needed.
#pragma once

#include <string>

#include "Canvas.h"

bool writePng(const CCanvas& canvas, const std::string& path);
