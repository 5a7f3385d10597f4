// The game's desktop icon in the sizes of the hicolor theme: a green crate with gold caps
// standing in front of an open, cold-blue fridge.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "IconPictures.h"
#include "ImageWriter.h"
#include "PngWriter.h"

namespace {
const int ICON_SIZES[] = {16, 32, 48, 64, 128, 256};

void drawIcon(CCanvas& c) {
    // Fridge: a rounded cabinet with its frosty inside and a handle.
    c.fillRoundRect(14, 4, 86, 96, 9, rgb(28, 52, 92));
    c.fillRoundRect(18, 8, 82, 92, 7, [](float, float y) {
        return mix(rgb(210, 236, 255), rgb(120, 176, 228), y / 100.0f);
    });
    c.fillRect(22, 40, 78, 43, rgb(90, 140, 200));  // shelf
    c.fillRoundRect(72, 14, 77, 34, 2, rgb(60, 96, 150));
    // Crate: body, darker rim and a handle slot.
    c.fillRoundRect(8, 48, 92, 96, 6, rgb(12, 70, 36));
    c.fillRoundRect(11, 51, 89, 93, 4, [](float x, float) {
        float rib = x - 10.0f * static_cast<int>(x / 10.0f);
        return rib < 2.0f ? rgb(24, 112, 62) : rgb(36, 150, 86);
    });
    c.fillRoundRect(36, 60, 64, 68, 4, rgb(10, 56, 28));
    // Bottle caps along the top.
    for (int k = 0; k < 4; ++k) {
        float x = 22.0f + k * 18.7f;
        c.fillEllipse(x, 47, 8.5f, 6.0f, rgb(120, 80, 20));
        c.fillEllipse(x, 46, 7.0f, 4.8f, [](float, float y) {
            return mix(rgb(255, 226, 110), rgb(200, 140, 40), (y - 41.0f) / 10.0f);
        });
    }
}

bool makeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "contentgen: cannot create folder %s\n", path.c_str());
    return false;
}
}  // namespace

bool makeIcons(const std::string& folder) {
    if (!makeFolder(folder)) return false;
    bool ok = true;
    for (int size : ICON_SIZES) {
        std::string sized = folder + "/" + std::to_string(size) + "x" + std::to_string(size);
        if (!makeFolder(sized) || !makeFolder(sized + "/apps")) return false;
        CCanvas c(size, size, 100.0f, 100.0f);
        c.shade([](float, float) { return rgb(0, 0, 0, 0.0f); });
        drawIcon(c);
        ok = writePng(c, sized + "/apps/coldcrates.png") && ok;
    }
    return ok;
}

bool makeWindowIcon(const std::string& path) {
    CCanvas c(64, 64, 100.0f, 100.0f);
    c.shade([](float, float) { return rgb(0, 0, 0, 0.0f); });
    drawIcon(c);
    return writeTarga(c, path, false);
}
