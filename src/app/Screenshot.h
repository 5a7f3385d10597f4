// F9: the picture being drawn, saved as a PNG file in the user folder's "screenshots".
#pragma once

#include <string>

// Reads the frame drawn so far (before it is shown) and writes it to a new file
// "screenshots/coldcrates-<date>-<time>[-N].png". Returns the line for the HUD: where it went,
// or why it failed.
std::string saveScreenshot();
