// Decoding of Windows bitmaps: header forms, bit depths, palettes, RLE, row order, and the
// messages of broken files.
#include <gtest/gtest.h>

#include <string>

#include "BitmapReader.h"
#include "ImageBytes.h"
#include "TempDir.h"

namespace {

// Colours are written as 0x00RRGGBB, which is the form BitmapLayout::palette takes.
const uint32_t RED = 0xff0000, GREEN = 0x00ff00, BLUE = 0x0000ff, WHITE = 0xffffff, BLACK = 0;

// Bottom row red, green; top row blue, white (24-bit rows padded to 4 bytes).
BitmapLayout twoByTwo24()
{
    // BitmapLayout defaults give 24 bits, no compression, a 40-byte information header and a file
    // header. Each pixel is stored as blue, green, red. Two pixels take 6 bytes, and 2 zero bytes
    // pad the row to 8. So the first three bytes 0, 0, 255 are the red pixel.
    BitmapLayout s;
    s.width = 2;
    s.height = 2;
    s.pixelData = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    return s;
}
// This is what twoByTwo24 must decode to: tightly packed red-green-blue bytes, bottom row (red,
// green) first, then top row (blue, white), with no padding.
const Bytes TWO_BY_TWO_RGB = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

// Pairs one well-formed file with the exact image decodeBitmap must produce from it.
struct BitmapCase {
    const char* name;
    Bytes file;
    int width, height;
    Bytes rgb;  // bottom row first
};

// Each variant changes one thing: header form, bit depth, palette, compression or row order. Every
// one must still decode to packed RGB with the bottom row first.
std::vector<BitmapCase> goodCases()
{
    BitmapLayout bare = twoByTwo24();
    bare.fileHeader = false;
    BitmapLayout core = twoByTwo24();
    core.coreHeader = true;
    // bareCore is copied after core.coreHeader is set, so it keeps the 12-byte header and only
    // drops the file header.
    BitmapLayout bareCore = core;
    bareCore.fileHeader = false;

    BitmapLayout topDown = twoByTwo24();
    // A negative height marks top-down storage, so the pixel data lists the top row (blue, white)
    // before the bottom row. The expected output is still bottom row first, the same as
    // TWO_BY_TWO_RGB.
    topDown.height = -2;
    topDown.pixelData = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};

    // Three 8-bit indexes take 3 bytes, plus one pad byte to reach 4. The indexes 0, 1, 0 pick
    // red, blue, red.
    BitmapLayout palette8;
    palette8.width = 3;
    palette8.bits = 8;
    palette8.palette = {RED, BLUE};
    palette8.pixelData = {0, 1, 0, 0};
    BitmapLayout barePalette8 = palette8;
    barePalette8.fileHeader = false;

    BitmapLayout palette4;
    palette4.width = 2;
    palette4.bits = 4;
    palette4.palette = {GREEN, WHITE};
    // 0x10 holds two 4-bit indexes, high nibble first. That gives 1 (white) and then 0 (green),
    // which matches the expected 255,255,255 then 0,255,0.
    palette4.pixelData = {0x10, 0, 0, 0};

    BitmapLayout coreMono;
    coreMono.fileHeader = false;
    coreMono.coreHeader = true;
    coreMono.width = 3;
    coreMono.bits = 1;
    coreMono.palette = {BLACK, WHITE};
    // 0x40 has its second-highest bit set. Reading the most significant bit first, the three 1-bit
    // pixels are indexes 0, 1, 0: black, white, black. The 12-byte header form stores its palette
    // entries as three bytes each.
    coreMono.pixelData = {0x40, 0, 0, 0};

    BitmapLayout rgb16;
    rgb16.bits = 16;
    // Read little-endian, the bytes give 0x7c00. In 5-5-5 form that is all five red bits set and
    // green and blue zero, so it must decode to 255, 0, 0.
    rgb16.pixelData = {0x00, 0x7c, 0, 0};  // 5-5-5: red at full

    BitmapLayout rgb32;
    rgb32.bits = 32;
    // The stored order is blue, green, red and a fourth byte. The expected output drops the fourth
    // byte and reverses the rest into 30, 20, 10.
    rgb32.pixelData = {10, 20, 30, 255};

    BitmapLayout rle8;
    rle8.width = 4;
    rle8.height = 2;
    rle8.bits = 8;
    rle8.compression = 1;
    rle8.palette = {BLACK, RED, GREEN};
    // Read as RLE8 pairs, the data is: 4 pixels of index 1 (red); 0,0 ends the line; 2 of index 2
    // (green); 2 of index 1; 0,1 ends the bitmap. That gives a bottom row of four reds and a top
    // row of green, green, red, red.
    rle8.pixelData = {4, 1, 0, 0, 2, 2, 2, 1, 0, 1};
    BitmapLayout bareRle8 = rle8;
    bareRle8.fileHeader = false;

    BitmapLayout odd;
    odd.width = 3;
    odd.height = 2;
    // Three pixels take 9 bytes, padded to 12. The bottom row is three reds and the top row three
    // greens, so the expected output is red×3 followed by green×3.
    odd.pixelData = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0};

    const Bytes redBlueRed = {255, 0, 0, 0, 0, 255, 255, 0, 0};
    const Bytes fourRedThenGreenRed = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0,
                                       0, 255, 0, 0, 255, 0, 255, 0, 0, 255, 0, 0};
    // Each row gives the sides and bytes expected after decoding. The bitmaps with palettes, at 16
    // bits and at 32 bits also come out as 3-byte RGB.
    return {
        {"24-bit, 40-byte header, file header", bitmap(twoByTwo24()), 2, 2, TWO_BY_TWO_RGB},
        {"24-bit, 40-byte header, no file header", bitmap(bare), 2, 2, TWO_BY_TWO_RGB},
        {"24-bit, 12-byte header, file header", bitmap(core), 2, 2, TWO_BY_TWO_RGB},
        {"24-bit, 12-byte header, no file header", bitmap(bareCore), 2, 2, TWO_BY_TWO_RGB},
        {"24-bit stored top row first", bitmap(topDown), 2, 2, TWO_BY_TWO_RGB},
        {"24-bit, side of 3", bitmap(odd), 3, 2,
         {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0}},
        {"8-bit palette", bitmap(palette8), 3, 1, redBlueRed},
        {"8-bit palette, no file header", bitmap(barePalette8), 3, 1, redBlueRed},
        {"4-bit palette", bitmap(palette4), 2, 1, {255, 255, 255, 0, 255, 0}},
        {"1-bit, 12-byte header, no file header", bitmap(coreMono), 3, 1, {0, 0, 0, 255, 255, 255, 0, 0, 0}},
        {"16-bit 5-5-5", bitmap(rgb16), 1, 1, {255, 0, 0}},
        {"32-bit", bitmap(rgb32), 1, 1, {30, 20, 10}},
        {"RLE8", bitmap(rle8), 4, 2, fourRedThenGreenRed},
        {"RLE8, no file header", bitmap(bareRle8), 4, 2, fourRedThenGreenRed},
    };
}

TEST(BitmapReader, DecodesEveryFormToBottomUpRgb)
{
    // The loop walks every good case. SCOPED_TRACE names the case in any failure report.
    for (const BitmapCase& c : goodCases()) {
        SCOPED_TRACE(c.name);
        DecodedImage image;
        std::string message;
        // ASSERT returns from the whole test, so the first case that cannot be decoded stops the
        // later cases, and the decoder's message is printed.
        ASSERT_TRUE(decodeBitmap(c.file.data(), c.file.size(), image, message)) << message;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        // Whatever the stored depth, the decoded image always has 3 bytes per pixel.
        EXPECT_EQ(image.bytesPerPixel, 3);
        EXPECT_EQ(image.pixels, c.rgb);
    }
}

// The plain 24-bit picture is read without SDL; the same picture stored top row first goes
// through SDL. Both must give the same pixels, whatever the row padding, with a palette
// before the pixels (which a 24-bit picture ignores) and with bytes after them.
TEST(BitmapReader, PlainPicturesDecodeAsSdlDecodesThem)
{
    // Widths 1 to 7 cover every remainder of width*3 modulo 4, so rows need 0, 1, 2 or 3 pad
    // bytes.
    for (int width : {1, 2, 3, 4, 5, 7}) {
        for (int height : {1, 2, 3}) {
            // Variant 0 is the plain file. Variant 1 adds a three-entry palette that a 24-bit
            // picture ignores. Variant 2 appends three bytes after the pixel data.
            for (int variant = 0; variant < 3; ++variant) {
                SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", variant " +
                             std::to_string(variant));
                // The row length is rounded up to a multiple of 4. For example, width 5 gives 15
                // bytes, which rounds up to 16.
                const int stride = (width * 3 + 3) / 4 * 4;
                BitmapLayout bottomUp;
                bottomUp.width = width;
                bottomUp.height = height;
                for (int i = 0; i < stride * height; ++i)
                    bottomUp.pixelData.push_back(static_cast<unsigned char>(i * 37 + width * 11 + height));
                if (variant == 1)
                    bottomUp.palette = {RED, GREEN, BLUE};
                // topDown copies every field, then gets a negated height and its rows in reverse,
                // so it describes the same picture.
                BitmapLayout topDown = bottomUp;
                topDown.height = -height;
                topDown.pixelData.clear();
                // Rows are copied from the last bottom-up row to the first. Each row is a
                // stride-long slice starting at y * stride.
                for (int y = height - 1; y >= 0; --y)
                    topDown.pixelData.insert(topDown.pixelData.end(), bottomUp.pixelData.begin() + y * stride,
                                             bottomUp.pixelData.begin() + (y + 1) * stride);
                Bytes direct = bitmap(bottomUp), throughSdl = bitmap(topDown);
                if (variant == 2) {
                    direct.insert(direct.end(), {1, 2, 3});
                    throughSdl.insert(throughSdl.end(), {1, 2, 3});
                }
                DecodedImage a, b;
                std::string messageA, messageB;
                ASSERT_TRUE(decodeBitmap(direct.data(), direct.size(), a, messageA)) << messageA;
                ASSERT_TRUE(decodeBitmap(throughSdl.data(), throughSdl.size(), b, messageB)) << messageB;
                EXPECT_EQ(a.width, width);
                EXPECT_EQ(a.height, height);
                EXPECT_EQ(a.bytesPerPixel, 3);
                // Only a's sides are checked against the loop values. The top-down decode is
                // checked through its pixels matching a's.
                EXPECT_EQ(a.pixels, b.pixels);
            }
        }
    }
}

TEST(BitmapReader, BrokenFilesGiveTheirMessage)
{
    BitmapLayout truncated = twoByTwo24();
    // The picture needs 16 bytes but keeps only 8, one padded row. The header's size fields are
    // computed from these 8 bytes, so only the sides disagree with the data.
    truncated.pixelData.resize(8);
    BitmapLayout huge = twoByTwo24();
    // The header claims 100000 by 100000 pixels while carrying only the original 16 bytes.
    huge.width = 100000;
    huge.height = 100000;
    BitmapLayout outOfPalette;
    outOfPalette.bits = 8;
    outOfPalette.palette = {RED};
    // Index 5 is asked of a one-entry palette. Width 1 gives one index byte plus three pad bytes.
    outOfPalette.pixelData = {5, 0, 0, 0};
    Bytes v5Header = bitmap(twoByTwo24());
    // Byte 14 is the first byte of the information header size, right after the 14-byte file
    // header. Setting it to 124 changes only the claimed size and leaves the 40-byte layout behind
    // it.
    v5Header[14] = 124;
    // A 'B', 'M' signature followed by a single byte, far short of a file header.
    const Bytes tiny = {'B', 'M', 0};
    const Bytes noise = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

    struct BrokenCase {
        const char* name;
        Bytes file;
        const char* message;
    };
    // Files whose header is accepted but whose pixels fail give the conversion message. Files
    // whose header is not recognised, including empty input, give the unknown-format message.
    const std::vector<BrokenCase> cases = {
        {"pixel data cut short", bitmap(truncated), BITMAP_CONVERSION_FAILED},
        {"sides beyond any texture", bitmap(huge), BITMAP_CONVERSION_FAILED},
        {"palette index past the palette", bitmap(outOfPalette), BITMAP_CONVERSION_FAILED},
        {"124-byte information header", v5Header, BITMAP_UNKNOWN_FORMAT},
        {"file header and nothing more", tiny, BITMAP_UNKNOWN_FORMAT},
        {"no bitmap at all", noise, BITMAP_UNKNOWN_FORMAT},
        {"empty", {}, BITMAP_UNKNOWN_FORMAT},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage image;
        std::string message;
        // Every failure must also set a message, even with zero bytes of input.
        EXPECT_FALSE(decodeBitmap(c.file.data(), c.file.size(), image, message));
        EXPECT_EQ(message, c.message);
    }
}

TEST(BitmapReader, FileThatCannotBeReadNamesItself)
{
    TempDir dir(true);
    dir.write("textures/empty.bmp", "");
    // A missing file and an empty file both give the same message, which names the path exactly as
    // it was passed.
    for (const char* name : {"textures/absent.bmp", "textures/empty.bmp"}) {
        DecodedImage image;
        std::string message;
        EXPECT_FALSE(readBitmapFile(name, image, message));
        EXPECT_EQ(message, std::string("Failed to open DIB file ") + name + ".");
    }
}

TEST(BitmapReader, FileWithBackslashPathDecodes)
{
    TempDir dir(true);
    dir.write("textures/a.bmp", asString(bitmap(twoByTwo24())));
    DecodedImage image;
    std::string message;
    // The backslash separator must still find the file written above as textures/a.bmp.
    ASSERT_TRUE(readBitmapFile("textures\\a.bmp", image, message)) << message;
    EXPECT_EQ(image.pixels, TWO_BY_TWO_RGB);
}

}  // namespace
