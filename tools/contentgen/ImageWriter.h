// Writes canvases as the game's image files: 32-bit Targa (alpha kept, bottom row
// first) and 24-bit Windows bitmaps. Files are written to a temporary name and renamed,
// so a failed run never leaves a half-written picture behind.
#pragma once

#include <string>

#include "Canvas.h"

// premultiply: store colour multiplied by alpha, so that a picture drawn without
// blending shows its transparent parts black and its edges anti-aliased against black.
bool writeTarga(const CCanvas& canvas, const std::string& path, bool premultiply);
// The canvas is flattened over black (bitmaps carry no alpha).
bool writeBitmap(const CCanvas& canvas, const std::string& path);
// Writes bytes through a temporary file; false (and a line on stderr) on failure.
bool writeFileAtomically(const std::string& path, const std::string& bytes);
