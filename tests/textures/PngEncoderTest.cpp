// PNG encoding of screenshots: a file any reader takes, checked chunk by chunk and inflated
// back to the very pixels.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PngEncoder.h"

namespace {
// Reads four bytes at at as a big-endian value, the order PNG uses for lengths and CRCs. Each byte
// passes through unsigned char first so values of 0x80 and above are not sign-extended.
uint32_t big32(const std::string& bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}
}

TEST(PngEncoder, ChunksCarryTheirLengthsAndChecksumsAndThePixelsComeBack)
{
    const int width = 5, height = 3;
    std::vector<unsigned char> rows;
    for (int i = 0; i < width * height * 3; ++i)
        rows.push_back(static_cast<unsigned char>(i * 17));
    // Encodes a 5×3 picture from 45 tightly packed RGB bytes, 15 per row.
    const std::string png = encodePng(width, height, rows);
    // The file must start with the 8-byte PNG signature.
    ASSERT_EQ(png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0);

    std::vector<std::string> types;
    std::string idat;
    size_t at = 8;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes is the
    // least one can take.
    while (at + 12 <= png.size()) {
        const uint32_t length = big32(png, at);
        ASSERT_LE(at + 12 + length, png.size());
        const std::string type = png.substr(at + 4, 4);
        // The CRC covers the type and the data but not the length, so the checked substring starts
        // at the type.
        const std::string typedData = png.substr(at + 4, 4 + length);
        EXPECT_EQ(big32(png, at + 8 + length),
                  crc32(0, reinterpret_cast<const Bytef*>(typedData.data()), static_cast<uInt>(typedData.size())))
            << type;
        if (type == "IHDR") {
            EXPECT_EQ(big32(png, at + 8), static_cast<uint32_t>(width));
            EXPECT_EQ(big32(png, at + 12), static_cast<uint32_t>(height));
            // After width and height come bit depth 8, colour type 2 (RGB), and zero compression,
            // filter and interlace.
            EXPECT_EQ(png.substr(at + 16, 5), std::string("\x08\x02\x00\x00\x00", 5));
        }
        if (type == "IDAT")
            idat += png.substr(at + 8, length);
        types.push_back(type);
        at += 12 + length;
    }
    // The last chunk must end exactly at the end of the file.
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    // Each inflated row is one filter byte plus 15 pixel bytes, so the buffer is (15 + 1) * 3 = 48
    // bytes. inflatedSize must come back exactly that.
    std::vector<unsigned char> inflated((width * 3 + 1) * height);
    uLongf inflatedSize = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(inflated.data(), &inflatedSize, reinterpret_cast<const Bytef*>(idat.data()),
                         static_cast<uLong>(idat.size())),
              Z_OK);
    ASSERT_EQ(inflatedSize, inflated.size());
    for (int row = 0; row < height; ++row) {
        // A filter byte of 0 means the row bytes are stored as they are, so they can be compared
        // directly with the input.
        EXPECT_EQ(inflated[row * (width * 3 + 1)], 0) << "filter byte of row " << row;
        for (int i = 0; i < width * 3; ++i)
            EXPECT_EQ(inflated[row * (width * 3 + 1) + 1 + i], rows[row * width * 3 + i]);
    }
}

TEST(PngEncoder, SizesThatDoNotMatchThePixelsGiveNothing)
{
    // Zero width, 11 bytes where 2 * 2 * 3 = 12 are needed, and a negative width must each give an
    // empty string.
    EXPECT_EQ(encodePng(0, 3, {}), "");
    EXPECT_EQ(encodePng(2, 2, std::vector<unsigned char>(11)), "");
    EXPECT_EQ(encodePng(-1, 1, std::vector<unsigned char>(3)), "");
}
