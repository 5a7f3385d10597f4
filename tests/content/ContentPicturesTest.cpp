// The generated pictures: present, readable by the game's own decoders, in the formats the
// game draws them with, transparent where the HUD shows through, tintable where menus tint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ContentFiles.h"

namespace {

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

DecodedImage load(const std::string& name) {
    DecodedImage image;
    std::string error;
    EXPECT_TRUE(decodePicture(name, image, error)) << name << ": " << error;
    return image;
}

}  // namespace

TEST(ContentPictures, EveryPictureIsAValidTargaOrBitmap) {
    for (const std::string& name : contentPictureNames()) {
        SCOPED_TRACE(name);
        std::string bytes = readBytes(gameFile("textures/" + name));
        ASSERT_GT(bytes.size(), 54u) << "missing or truncated";
        DecodedImage image;
        std::string error;
        ASSERT_TRUE(decodePicture(name, image, error)) << error;
        if (endsWith(name, ".tga")) {
            // Uncompressed true colour, 32 bits with 8 alpha bits, origin at the bottom left,
            // no image ID: exactly what the game's reader takes without skipping anything.
            EXPECT_EQ(bytes[0], 0);
            EXPECT_EQ(bytes[1], 0);
            EXPECT_EQ(bytes[2], 2);
            EXPECT_EQ(static_cast<unsigned char>(bytes[16]), 32);
            EXPECT_EQ(static_cast<unsigned char>(bytes[17]), 8);
            EXPECT_EQ(image.bytesPerPixel, 4);
            // Targa textures are uploaded unscaled, so their sides are powers of two.
            EXPECT_TRUE(isPowerOfTwo(image.width)) << image.width;
            EXPECT_TRUE(isPowerOfTwo(image.height)) << image.height;
            EXPECT_EQ(bytes.size(), 18u + static_cast<size_t>(image.width) * image.height * 4);
        } else {
            ASSERT_TRUE(endsWith(name, ".bmp"));
            EXPECT_EQ(bytes.substr(0, 2), "BM");
            EXPECT_EQ(readLittle32(bytes, 14), 40u);
            EXPECT_EQ(readLittle16(bytes, 28), 24u);
            EXPECT_EQ(readLittle32(bytes, 30), 0u) << "compressed";
            size_t row = (static_cast<size_t>(image.width) * 3 + 3) & ~static_cast<size_t>(3);
            EXPECT_EQ(bytes.size(), 54u + row * image.height);
            EXPECT_EQ(readLittle32(bytes, 2), bytes.size());
        }
    }
}

// The HUD draws digits, lamps and the dial first and lays these frames over them:
// the frames must be clear over what they frame and solid on their rims.
TEST(ContentPictures, HudFramesAreClearOverDigitsLampsAndDial) {
    struct Probe {
        const char* file;
        float unitsWide, unitsHigh;
        float x, y;
        bool clear;
    };
    const Probe probes[] = {
        // info.tga at (10, 510)-(350, 590): level, time and move digits at y 550-570.
        {"info.tga", 340, 80, 55, 50, true},   {"info.tga", 340, 80, 65, 45, true},
        {"info.tga", 340, 80, 135, 50, true},  {"info.tga", 340, 80, 205, 55, true},
        {"info.tga", 340, 80, 255, 50, true},  {"info.tga", 340, 80, 295, 50, true},
        {"info.tga", 340, 80, 6, 40, false},   {"info.tga", 340, 80, 170, 6, false},
        // tech_Display.tga at (500, 510)-(800, 590): lamps at x 670-685, dial round (760, 550).
        {"tech_Display.tga", 300, 80, 177, 15, true},  {"tech_Display.tga", 300, 80, 177, 30, true},
        {"tech_Display.tga", 300, 80, 177, 45, true},  {"tech_Display.tga", 300, 80, 177, 60, true},
        {"tech_Display.tga", 300, 80, 260, 40, true},  {"tech_Display.tga", 300, 80, 240, 25, true},
        {"tech_Display.tga", 300, 80, 6, 40, false},   {"tech_Display.tga", 300, 80, 150, 74, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::string(p.file) + " at " + std::to_string(p.x) + ", " + std::to_string(p.y));
        DecodedImage image = load(p.file);
        ASSERT_EQ(image.bytesPerPixel, 4);
        int alpha = PixelProbe{image, p.unitsWide, p.unitsHigh}.at(p.x, p.y)[3];
        if (p.clear) {
            EXPECT_EQ(alpha, 0);
        } else {
            EXPECT_GT(alpha, 200);
        }
    }
}

// Menu pictures are tinted white or grey 60 and drawn unblended on the start menu:
// light lettering, black where transparent, nothing cut off at the edges.
TEST(ContentPictures, TextPicturesAreLightLetteringOnTransparentBlack) {
    const char* names[] = {"newgame.tga", "loadgame.tga", "savegame.tga", "highscore.tga", "options.tga",
                           "exit.tga",    "ok.tga",       "cancel.tga",   "not_yet.tga",   "resolution.tga",
                           "color.tga",   "refresh.tga",  "music.tga",    "autosave.tga",  "tech_info.tga",
                           "resume.tga",  "mainTitle.tga"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        DecodedImage image = load(name);
        ASSERT_EQ(image.bytesPerPixel, 4);
        int brightest = 0, inked = 0, colouredWhereClear = 0, inkOnEdge = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
                if (p[3] == 0 && (p[0] | p[1] | p[2]) != 0) ++colouredWhereClear;
                if (p[3] > 128) ++inked;
                for (int c = 0; c < 3; ++c) brightest = std::max(brightest, static_cast<int>(p[c]));
                bool edge = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
                if (edge && p[3] > 0) ++inkOnEdge;
            }
        double share = static_cast<double>(inked) / (image.width * image.height);
        EXPECT_EQ(colouredWhereClear, 0);
        EXPECT_GE(brightest, 230);
        EXPECT_GT(share, 0.03);
        EXPECT_LT(share, 0.6);
        EXPECT_EQ(inkOnEdge, 0);
    }
}

TEST(ContentPictures, DigitPicturesDifferFromEachOther) {
    std::vector<DecodedImage> digits;
    for (int d = 0; d <= 9; ++d) digits.push_back(load("no" + std::to_string(d) + ".tga"));
    digits.push_back(load("noColon.tga"));
    for (size_t i = 0; i < digits.size(); ++i) {
        ASSERT_EQ(digits[i].pixels.size(), digits[0].pixels.size());
        for (size_t j = i + 1; j < digits.size(); ++j) {
            long difference = 0;
            for (size_t k = 3; k < digits[i].pixels.size(); k += 4)
                difference += std::abs(static_cast<int>(digits[i].pixels[k]) - static_cast<int>(digits[j].pixels[k]));
            EXPECT_GT(difference, 255L * 20) << "digit pictures " << i << " and " << j << " look alike";
        }
    }
}

// The needle is drawn at (-5, -20)-(5, 5) about the dial's centre and turned there:
// its tip at the top, its hub at the pivot 5 units above the bottom end.
TEST(ContentPictures, NeedlePointsUpFromItsPivot) {
    DecodedImage arrow = load("arrow.tga");
    PixelProbe probe{arrow, 10, 25};
    EXPECT_GT(probe.at(5, 20)[3], 200) << "no hub at the pivot";
    EXPECT_GT(probe.at(5, 3)[3], 100) << "no tip at the top";
    EXPECT_EQ(probe.at(1, 3)[3], 0);
    EXPECT_EQ(probe.at(9, 3)[3], 0);
    EXPECT_EQ(probe.at(5, 24.9f)[3], 0) << "needle reaches the bottom edge";
}

// The needle turns 4.5 degrees per frame per second from -135 degrees at 0 fps:
// the dial's main ticks stand where the needle points at 0, 10, ... 60 fps.
TEST(ContentPictures, DialTicksMatchTheNeedleAngles) {
    DecodedImage tacho = load("tacho.tga");
    PixelProbe probe{tacho, 60, 60};
    for (int fps = 0; fps <= 60; fps += 10) {
        float a = (4.5f * fps - 135.0f) * 3.14159265f / 180.0f;
        const unsigned char* tick = probe.at(30 + 24.5f * std::sin(a), 30 - 24.5f * std::cos(a));
        EXPECT_GT(tick[0], 180) << fps << " fps";
        // Half way between two ticks the face is dark.
        float b = (4.5f * (fps + 2.5f) - 135.0f) * 3.14159265f / 180.0f;
        const unsigned char* face = probe.at(30 + 25.5f * std::sin(b), 30 - 25.5f * std::cos(b));
        EXPECT_LT(face[0], 100) << fps + 2.5 << " fps";
    }
}

// Floors and walls repeat the texture once per world unit: the step across the wrap
// edge must look like any step inside the picture.
TEST(ContentPictures, RepeatingTexturesHaveNoSeam) {
    struct Case {
        const char* name;
        bool wrapsVertically;
    };
    const Case cases[] = {{"floor_tiles.bmp", true},  {"floor_checker.bmp", true},     {"floor_wood.bmp", true},
                          {"floor_stone.bmp", true},  {"floor_concrete.bmp", true},    {"wall_plaster.bmp", true},
                          {"wall_plaster_blue.bmp", true}, {"wall_brick.bmp", true},   {"wall_brick_white.bmp", true},
                          {"wall_tiles.bmp", true},   {"wall_wood.bmp", true},         {"door_wood.bmp", false},
                          {"door_metal.bmp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage image = load(c.name);
        ASSERT_EQ(image.bytesPerPixel, 3);
        auto px = [&image](int x, int y) { return &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3]; };
        auto columnStep = [&](int x0, int x1) {
            double sum = 0;
            for (int y = 0; y < image.height; ++y)
                for (int ch = 0; ch < 3; ++ch) sum += std::abs(px(x0, y)[ch] - px(x1, y)[ch]);
            return sum / image.height;
        };
        auto rowStep = [&](int y0, int y1) {
            double sum = 0;
            for (int x = 0; x < image.width; ++x)
                for (int ch = 0; ch < 3; ++ch) sum += std::abs(px(x, y0)[ch] - px(x, y1)[ch]);
            return sum / image.width;
        };
        double inside = 0;
        for (int x = 1; x < image.width; ++x) inside += columnStep(x - 1, x);
        inside /= image.width - 1;
        EXPECT_LE(columnStep(image.width - 1, 0), 3.0 * inside + 6.0);
        if (c.wrapsVertically) {
            double insideRows = 0;
            for (int y = 1; y < image.height; ++y) insideRows += rowStep(y - 1, y);
            insideRows /= image.height - 1;
            EXPECT_LE(rowStep(image.height - 1, 0), 3.0 * insideRows + 6.0);
        }
    }
}
