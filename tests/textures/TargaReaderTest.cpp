// Decoding of Targa images: colour order, alpha, grey, and the files that are refused.
#include <gtest/gtest.h>

#include "ImageBytes.h"
#include "TargaReader.h"
#include "TempDir.h"

namespace {

// When ok is false, pixels and bytesPerPixel are unused. When ok is true, error is unused.
struct TargaCase {
    const char* name;
    Bytes file;
    bool ok;
    int bytesPerPixel;
    Bytes pixels;        // expected decoded pixels when ok
    const char* error;   // expected part of the message when refused
};

// Returns a copy with the last count bytes removed. count must not exceed the size.
Bytes withoutLast(Bytes bytes, size_t count)
{
    bytes.resize(bytes.size() - count);
    return bytes;
}

// Builds a header with the given type, sides and depth, leaving no ID field and no colour map.
TargaHeader header(int type, int width, int height, int bits)
{
    TargaHeader h;
    h.imageType = type;
    h.width = width;
    h.height = height;
    h.bits = bits;
    return h;
}

std::vector<TargaCase> targaCases()
{
    // A 3-byte image-ID field, which the reader refuses.
    TargaHeader withId = header(2, 1, 1, 24);
    withId.idLength = 3;
    // Image type 1 with a colour map present.
    TargaHeader mapped = header(1, 1, 1, 8);
    mapped.colourMapType = 1;
    // A true-colour type that still declares a colour map is refused as well.
    TargaHeader mappedTrueColour = header(2, 1, 1, 24);
    mappedTrueColour.colourMapType = 1;
    // Targa stores pixels as blue, green, red, so 1,2,3 becomes 3,2,1. At 32 bits the first and
    // third bytes swap and alpha stays fourth. Zero height shares the "zero width" wording. The
    // cut header is 17 of 18 bytes, and the cut pixels are 11 of the 2 × 2 × 3 = 12 needed.
    return {
        {"24-bit blue-green-red becomes red-green-blue", targa(header(2, 2, 1, 24), {1, 2, 3, 4, 5, 6}), true, 3,
         {3, 2, 1, 6, 5, 4}, ""},
        {"32-bit keeps alpha as the fourth byte", targa(header(2, 1, 2, 32), {10, 20, 30, 40, 50, 60, 70, 80}),
         true, 4, {30, 20, 10, 40, 70, 60, 50, 80}, ""},
        {"8-bit grey stays as it is", targa(header(3, 2, 2, 8), {9, 8, 7, 6}), true, 1, {9, 8, 7, 6}, ""},
        {"rows stay in file order, odd row length", targa(header(2, 3, 2, 24), Bytes(18, 0)), true, 3,
         Bytes(18, 0), ""},
        {"bytes after the pixels are ignored", targa(header(3, 1, 1, 8), {200, 1, 2, 3}), true, 1, {200}, ""},
        {"16 bits per pixel refused", targa(header(2, 1, 1, 16), {0, 0}), false, 0, {}, "16 bits"},
        {"zero width refused", targa(header(2, 0, 4, 24), {}), false, 0, {}, "zero width"},
        {"zero height refused", targa(header(2, 4, 0, 24), {}), false, 0, {}, "zero width"},
        {"truncated header refused", withoutLast(targa(header(2, 1, 1, 24), {}), 1), false, 0, {}, "header"},
        {"truncated pixels refused", targa(header(2, 2, 2, 24), Bytes(11, 7)), false, 0, {}, "truncated pixel"},
        {"run-length encoded colour refused", targa(header(10, 1, 1, 24), {0x80, 1, 2, 3}), false, 0, {},
         "image type 10"},
        {"run-length encoded grey refused", targa(header(11, 1, 1, 8), {0x80, 1}), false, 0, {}, "image type 11"},
        {"colour-mapped image refused", targa(mapped, {0}), false, 0, {}, "colour map"},
        {"colour map beside true colour refused", targa(mappedTrueColour, {1, 2, 3}), false, 0, {}, "colour map"},
        {"image-ID field refused", targa(withId, {'a', 'b', 'c', 1, 2, 3}), false, 0, {}, "image-ID"},
    };
}

TEST(TargaReader, DecodesOrRefusesEachKindOfFile)
{
    for (const TargaCase& c : targaCases()) {
        SCOPED_TRACE(c.name);
        DecodedImage image;
        std::string error;
        bool ok = decodeTarga(c.file.data(), c.file.size(), image, error);
        // ASSERT stops the whole test at the first case whose outcome differs, printing the
        // reader's message.
        ASSERT_EQ(ok, c.ok) << error;
        if (ok) {
            EXPECT_EQ(image.bytesPerPixel, c.bytesPerPixel);
            EXPECT_EQ(image.pixels, c.pixels);
        } else {
            // Only the given part must appear somewhere in the message.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// The file path reads the header, checks the rest of the file and reads only what the
// header asks for; each case of the table must come out of a real file the same way.
TEST(TargaReader, FilesDecodeLikeMemory)
{
    TempDir dir;
    for (const TargaCase& c : targaCases()) {
        SCOPED_TRACE(c.name);
        // The same file name is overwritten for each case before both reads.
        dir.write("image.tga", asString(c.file));
        DecodedImage fromFile, fromMemory;
        std::string fileError, memoryError;
        bool fileOk = readTargaFile(dir.file("image.tga").c_str(), fromFile, fileError);
        bool memoryOk = decodeTarga(c.file.data(), c.file.size(), fromMemory, memoryError);
        ASSERT_EQ(fileOk, memoryOk) << fileError;
        EXPECT_EQ(fromFile.pixels, fromMemory.pixels);
        EXPECT_EQ(fromFile.width, fromMemory.width);
        EXPECT_EQ(fromFile.height, fromMemory.height);
        // The two messages must be identical, not merely share the expected part.
        EXPECT_EQ(fileError, memoryError);
    }
}

// A small file claiming a picture within the budget is refused as truncated; one claiming
// more than a picture may take is refused for that, before its pixels are looked for.
TEST(TargaReader, SmallFileClaimingALargePictureIsRefusedBeforeReading)
{
    TempDir dir;
    const struct {
        int side;
        const char* error;
    } cases[] = {{2000, "truncated pixel"}, {16000, "needs 1024000000 bytes, more than the 67108864"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        // Each file carries only 64 pixel bytes after its header, whatever it claims.
        dir.write("large.tga", asString(targa(header(2, c.side, c.side, 32), Bytes(64, 1))));
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(readTargaFile(dir.file("large.tga").c_str(), image, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(TargaReader, MissingFileIsRefused)
{
    TempDir dir;
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(readTargaFile(dir.file("absent.tga").c_str(), image, error));
    // A missing file must be refused with a message containing "cannot open".
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(TargaReader, BackslashPathsAreOpened)
{
    TempDir dir(true);
    dir.write("textures/grey.tga", asString(targa(header(3, 1, 1, 8), {77})));
    DecodedImage image;
    std::string error;
    // The backslash path must open textures/grey.tga, and its single grey byte must come back
    // unchanged.
    ASSERT_TRUE(readTargaFile("textures\\grey.tga", image, error)) << error;
    EXPECT_EQ(image.pixels, Bytes{77});
}

}  // namespace
