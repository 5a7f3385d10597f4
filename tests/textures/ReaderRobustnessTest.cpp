// Damaged image files: every cut and every flipped byte ends in a clean refusal or a
// picture of the size the header claims, never in a crash or a read past the data.
#include <gtest/gtest.h>

#include <random>

#include "BitmapReader.h"
#include "ImageBytes.h"
#include "TargaReader.h"

namespace {

// Five seed files: an RGB Targa, a grey Targa, an 8-bit palette bitmap, an RLE8 bitmap and a bare
// bitmap with a 12-byte header.
std::vector<Bytes> seedFiles()
{
    TargaHeader colour;
    colour.width = 3;
    colour.height = 2;
    TargaHeader grey;
    grey.imageType = 3;
    grey.bits = 8;
    grey.width = 5;
    grey.height = 3;
    BitmapLayout palette;
    palette.width = 3;
    palette.height = 2;
    palette.bits = 8;
    palette.palette = {0xff0000, 0x00ff00, 0x0000ff};
    palette.pixelData = {0, 1, 2, 0, 2, 1, 0, 0};
    BitmapLayout rle = palette;
    rle.compression = 1;
    // Read as RLE8: 3 pixels of index 1; 0,0 ends the line; 0,3 starts an absolute run of indexes
    // 2, 1, 0, padded with one zero to an even length; 0,1 ends the bitmap.
    rle.pixelData = {3, 1, 0, 0, 0, 3, 2, 1, 0, 0, 0, 1};
    BitmapLayout core;
    core.coreHeader = true;
    core.fileHeader = false;
    core.width = 2;
    core.pixelData = {1, 2, 3, 4, 5, 6, 0, 0};
    // The Targa pixel counts fit exactly: 3 × 2 × 3 = 18 bytes and 5 × 3 × 1 = 15 bytes.
    return {targa(colour, Bytes(18, 9)), targa(grey, Bytes(15, 3)), bitmap(palette), bitmap(rle), bitmap(core)};
}

// Every input goes to both decoders, whatever its real format. Any success must give exactly width
// × height × bytes-per-pixel bytes.
void decodeBoth(const Bytes& file)
{
    DecodedImage image;
    std::string message;
    // A refused Targa is not checked for a message; only the bitmap reader's failures are.
    if (decodeTarga(file.data(), file.size(), image, message)) {
        ASSERT_EQ(image.pixels.size(), size_t(image.width) * image.height * image.bytesPerPixel);
    }
    if (decodeBitmap(file.data(), file.size(), image, message)) {
        // The bitmap reader always produces 3 bytes per pixel, so 3 is used here instead of
        // image.bytesPerPixel.
        ASSERT_EQ(image.pixels.size(), size_t(image.width) * image.height * 3);
    } else {
        ASSERT_FALSE(message.empty());
    }
}

TEST(ReaderRobustness, CutAndDamagedFilesAreHandled)
{
    // A fixed seed makes every run damage the files in the same way, so any failure can be
    // repeated.
    std::mt19937 random(7);
    for (const Bytes& seed : seedFiles()) {
        // Every prefix is tried, from the empty file to the whole seed.
        for (size_t length = 0; length <= seed.size(); ++length)
            decodeBoth(Bytes(seed.begin(), seed.begin() + length));
        for (int round = 0; round < 2000; ++round) {
            Bytes damaged = seed;
            // Each round overwrites 1 to 4 bytes at random positions. A position can repeat, and a
            // byte can receive its own value.
            int flips = 1 + random() % 4;
            for (int f = 0; f < flips; ++f)
                damaged[random() % damaged.size()] = static_cast<unsigned char>(random());
            decodeBoth(damaged);
        }
    }
}

}  // namespace
