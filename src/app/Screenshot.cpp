// Screenshots through the atomic writer, under names that never overwrite an older one.
#include "Screenshot.h"

#include <GL/gl.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "Clock.h"
#include "Files.h"
#include "GameFolder.h"
#include "PngEncoder.h"
#include "SafeWrite.h"

namespace {
// The folder is relative; makeGameFolder and isRegularGameFile take game paths such as this one.
const char* const SCREENSHOT_FOLDER = "screenshots";

// The name is stamped to the second. If a file of that name already exists, the suffixes -2, -3
// and so on up to -999 are tried in turn. Two shots in one second give "<stamp>.png" and then
// "<stamp>-2.png".
std::string freshName()
{
    const std::time_t now = calendarNow();
    std::tm local = {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string(SCREENSHOT_FOLDER) + "/coldcrates-" + stamp;
    std::string name = base + ".png";
    for (int n = 2; n < 1000 && isRegularGameFile(name.c_str()); ++n)
        name = base + "-" + std::to_string(n) + ".png";
    return name;
}
}

std::string saveScreenshot()
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    if (width <= 0 || height <= 0)
        return "Screenshot failed: nothing drawn";
    // Three bytes per pixel, RGB. Packing alignment 1 keeps rows unpadded: at width 1023 a row is
    // 3069 bytes, which the default alignment of 4 would pad to 3072.
    std::vector<unsigned char> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL gives the bottom row first; PNG wants the top row first.
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> rows(bottomUp.size());
    // Row r of the GL picture becomes row height-1-r. With height 480, row 0 goes to row 479.
    for (int row = 0; row < height; ++row)
        std::copy(bottomUp.begin() + static_cast<long>(row * rowBytes),
                  bottomUp.begin() + static_cast<long>((row + 1) * rowBytes),
                  rows.begin() + static_cast<long>((height - 1 - row) * rowBytes));
    const std::string png = encodePng(width, height, rows);
    if (png.empty())
        return "Screenshot failed: the picture could not be encoded";
    std::string reason;
    // The folder is made before the name is chosen, so that the existence check and the write both
    // look inside it.
    if (!makeGameFolder(SCREENSHOT_FOLDER, &reason))
        return "Screenshot failed: " + reason;
    const std::string name = freshName();
    if (!writeFileAtomically(name, png))
        return "Screenshot failed: " + name + " could not be written";
    return "Screenshot saved: " + name;
}
