// Window class and icon of the game window.
#include "GameWindowDress.h"

#include <cstdint>
#include <string>
#include <vector>

#include "TargaReader.h"
#include "WindowWatch.h"

namespace {
const char* const WINDOW_CLASS = "coldcrates";
const char* const ICON_FILE = "textures\\icon.tga";
// The largest icon side handed to readTargaFile when the icon is read.
const int LARGEST_ICON_SIDE = 256;
}

void dressGameWindow()
{
    DecodedImage icon;
    std::string error;
    std::vector<uint32_t> pixels;
    // Only an icon read with four bytes per pixel is converted; a missing or unreadable file, or
    // one of another pixel size, leaves pixels empty.
    if (readTargaFile(ICON_FILE, icon, error, LARGEST_ICON_SIDE) && icon.bytesPerPixel == 4) {
        // Targa rows come bottom first; the window system wants them top first, as ARGB.
        pixels.reserve(static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height));
        for (int row = icon.height - 1; row >= 0; --row) {
            // The row starts width * 4 bytes per row into the data: with a width of 32, row 31
            // starts at byte 3968 and is the first one pushed.
            const unsigned char* p = &icon.pixels[static_cast<size_t>(row) * static_cast<size_t>(icon.width) * 4];
            // The four bytes are taken as red, green, blue and alpha and packed with alpha in the
            // top byte.
            for (int column = 0; column < icon.width; ++column, p += 4)
                pixels.push_back(static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                                 static_cast<uint32_t>(p[1]) << 8 | p[2]);
        }
    }
    // With no pixels the class is still set, with a size of 0 by 0.
    if (pixels.empty())
        setWindowIdentity(WINDOW_CLASS, 0, 0, pixels);
    else
        setWindowIdentity(WINDOW_CLASS, icon.width, icon.height, pixels);
}
