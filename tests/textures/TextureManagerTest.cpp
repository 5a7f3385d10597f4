// Textures in real GL: what the readers upload, placeholders for failed loads, and the
// name cache of the world.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include "GLTestContext.h"
#include "ImageBytes.h"
#include "Level.h"
#include "TempDir.h"
#include "TextureManager.h"

namespace {

// Holds one texture's level-0 sides, internal format and pixels, as GL gives them back.
struct TexImage {
    int width = 0, height = 0, internalFormat = 0;
    Bytes pixels;
};

// Binds the texture and leaves it bound, which the filter and wrap queries after each call rely
// on. Pack alignment is set to 1 so rows of any length are read tightly, then put back to 4.
TexImage readBack(unsigned int glName, GLenum format, int components)
{
    TexImage image;
    glBindTexture(GL_TEXTURE_2D, glName);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &image.internalFormat);
    // The buffer holds width × height × components bytes, so components must match format: 3 for
    // GL_RGB, 4 for GL_RGBA, 1 for GL_RED.
    image.pixels.assign(static_cast<size_t>(image.width * image.height * components), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, image.pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return image;
}

// This is the same helper as in the Targa reader tests; each test file keeps its own copy in its
// anonymous namespace.
TargaHeader header(int type, int width, int height, int bits)
{
    TargaHeader h;
    h.imageType = type;
    h.width = width;
    h.height = height;
    h.bits = bits;
    return h;
}

// Each test gets its own temporary directory and an empty manager.
class TextureManagerTest : public GLContextTest {
protected:
    TempDir dir{true};
    CTextureManager manager;
};

TEST_F(TextureManagerTest, TargaUploadsKeepColoursAlphaAndSize)
{
    // 3 x 2 at 24 bits: rows of 9 bytes, not a multiple of GL's 4-byte unpack alignment.
    const Bytes bgr = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    // Each blue-green-red triple of bgr is reversed.
    const Bytes rgb = {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16};
    dir.write("odd.tga", asString(targa(header(2, 3, 2, 24), bgr)));
    dir.write("alpha.tga", asString(targa(header(2, 2, 1, 32), {10, 20, 30, 40, 50, 60, 70, 80})));
    dir.write("grey.tga", asString(targa(header(3, 3, 3, 8), {1, 2, 3, 4, 5, 6, 7, 8, 9})));

    // A grey picture is kept as RGBA (sampled as (L, L, L, 1) all the same): its red channel
    // holds the grey values.
    struct Case {
        const char* file;
        GLenum format;
        int components;
        bool hasAlpha;
        int width, height;
        Bytes pixels;
        GLint stored;
    };
    // A grey file is stored as GL_RGBA8 and read back through GL_RED, so its red channel must
    // equal the grey bytes.
    const Case cases[] = {
        {"odd.tga", GL_RGB, 3, false, 3, 2, rgb, GL_RGB},
        {"alpha.tga", GL_RGBA, 4, true, 2, 1, {30, 20, 10, 40, 70, 60, 50, 80}, GL_RGBA},
        {"grey.tga", GL_RED, 1, false, 3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, GL_RGBA8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(manager.load(c.file));
        // The picture just loaded is always the last entry.
        const TextureEntry& entry = manager.entry(manager.count() - 1);
        ASSERT_NE(entry.glName, 0u);
        EXPECT_EQ(entry.hasAlpha, c.hasAlpha);
        TexImage image = readBack(entry.glName, c.format, c.components);
        EXPECT_EQ(image.width, c.width);  // not scaled to a power of two
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.internalFormat, c.stored);
        EXPECT_EQ(image.pixels, c.pixels);
        // readBack left this texture bound, so these queries read its own filters.
        GLint minFilter = 0, magFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        EXPECT_EQ(minFilter, GL_LINEAR);
        EXPECT_EQ(magFilter, GL_LINEAR);
    }
    // Unpack alignment must still be 4 after uploads whose rows are 9 bytes long.
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);  // the game's pixel-store state is left alone
}

TEST_F(TextureManagerTest, BitmapIsScaledToPowersOfTwo)
{
    // 3 x 2, bottom row red, top row blue; rows of 9 bytes once decoded.
    BitmapLayout layout;
    layout.width = 3;
    layout.height = 2;
    // The rows are padded to 12 bytes: a bottom row of three reds, then a top row of three blues.
    layout.pixelData = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0};
    dir.write("odd.bmp", asString(bitmap(layout)));
    ASSERT_TRUE(manager.load("odd.bmp"));
    const TextureEntry& entry = manager.entry(0);
    ASSERT_NE(entry.glName, 0u);
    EXPECT_FALSE(entry.hasAlpha);
    TexImage image = readBack(entry.glName, GL_RGB, 3);
    // The width of 3 grows to the next power of two, 4. A height of 2 is already one.
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    // Each column keeps its row's colour after stretching. The first 12 bytes are the bottom row
    // (red), the next 12 the top row (blue), because decoded rows are bottom-up.
    for (int x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Bytes(image.pixels.begin() + 3 * x, image.pixels.begin() + 3 * x + 3), (Bytes{255, 0, 0}));
        EXPECT_EQ(Bytes(image.pixels.begin() + 12 + 3 * x, image.pixels.begin() + 15 + 3 * x), (Bytes{0, 0, 255}));
    }
    // Sampled without mipmaps both ways, so the full-size picture is all that ever shows.
    GLint minFilter = 0, magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
}

TEST_F(TextureManagerTest, FailedLoadsLeaveAnEmptyEntryInTheirPlace)
{
    dir.write("good.tga", asString(targa(header(3, 1, 1, 8), {200})));
    dir.write("sixteen.tga", asString(targa(header(2, 1, 1, 16), {0, 0})));
    dir.write("cut.tga", asString(targa(header(2, 2, 2, 24), Bytes(5, 0))));
    // GOOD.TGA holds the same bytes as good.tga but is listed among the failures, so only its name
    // makes the load fail.
    dir.write("GOOD.TGA", asString(targa(header(3, 1, 1, 8), {200})));
    dir.write("picture.png", "not read");
    dir.write("broken.bmp", "BM and nothing that makes a bitmap");
    const char* failing[] = {"absent.tga", "sixteen.tga", "cut.tga", "GOOD.TGA", "picture.png", "broken.bmp",
                             "absent.bmp"};
    for (const char* name : failing) {
        SCOPED_TRACE(name);
        int before = manager.count();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(manager.load(name));
        std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(messages.empty());  // every failure says so on stderr
        // Each failure still adds exactly one entry, so the indexes after it are not shifted.
        ASSERT_EQ(manager.count(), before + 1);
        EXPECT_EQ(manager.entry(before).glName, 0u);
        EXPECT_FALSE(manager.entry(before).hasAlpha);
    }
    ASSERT_TRUE(manager.load("good.tga"));
    int good = manager.count() - 1;
    // The seven failures took indexes 0 to 6, so the good file lands at index 7.
    EXPECT_EQ(good, 7);
    EXPECT_EQ(readBack(manager.entry(good).glName, GL_RED, 1).pixels, Bytes{200});
}

TEST_F(TextureManagerTest, BitmapFailuresPrintTheirMessage)
{
    // The file is 64 bytes with no BM signature. It begins with a little-endian 64, a header size
    // the reader does not know.
    dir.write("header64.bmp", std::string("\x40\0\0\0", 4) + std::string(60, '\0'));
    struct Case {
        const char* file;
        const char* line;
    };
    // The messages must match exactly, newlines included. A missing file prints one line; an
    // unknown format prints the reader's message followed by the manager's own line.
    const Case cases[] = {
        {"absent.bmp", "Error: Failed to open DIB file absent.bmp.\n"},
        {"header64.bmp", "Error: Unknown DIB file format.\ntexture: cannot load \"header64.bmp\"\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(manager.load(c.file));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST_F(TextureManagerTest, IndexesOutsideTheListGiveTheEmptyEntry)
{
    dir.write("good.tga", asString(targa(header(3, 1, 1, 8), {1})));
    ASSERT_TRUE(manager.load("good.tga"));
    // The indexes tried are -1 below the list, 1 just past its single entry, and 1000 far beyond
    // it.
    for (int index : {-1, 1, 1000}) {
        EXPECT_EQ(manager.entry(index).glName, 0u) << index;
        EXPECT_FALSE(manager.entry(index).hasAlpha) << index;
    }
}

// A reserved file is read at the first ready(), once, into the entry that kept its place;
// what cannot be read leaves the failed entry and is not read again.
TEST_F(TextureManagerTest, ReservedFilesAreReadWhenFirstWanted)
{
    dir.write("map.tga", asString(targa(header(3, 2, 1, 8), {50, 150})));
    dir.write("cut.tga", asString(targa(header(2, 2, 2, 24), Bytes(5, 0))));
    // The second argument decides the wrap mode, as checked below: true gives clamp to edge, false
    // gives repeat. The same file reserved twice takes two entries.
    const int map = manager.reserve("map.tga", true);
    const int plain = manager.reserve("map.tga", false);
    const int absent = manager.reserve("absent.tga", true);
    const int cut = manager.reserve("cut.tga", true);
    // Reserving adds entries but loads nothing, so all four start out waiting with GL name 0.
    ASSERT_EQ(manager.count(), 4);
    for (int index : {map, plain, absent, cut}) {
        EXPECT_TRUE(manager.entry(index).waiting) << index;
        EXPECT_EQ(manager.entry(index).glName, 0u) << index;
    }

    // Nothing is read before it is wanted: the file may change until then.
    dir.write("map.tga", asString(targa(header(3, 2, 1, 8), {60, 160})));
    // The first ready() reads the file as it is now.
    const unsigned int name = manager.ready(map).glName;
    ASSERT_NE(name, 0u);
    EXPECT_FALSE(manager.entry(map).waiting);
    // The rewritten values 60 and 160 come back, so the file was read at ready(), not at
    // reserve().
    EXPECT_EQ(readBack(name, GL_RED, 1).pixels, (Bytes{60, 160}));
    GLint wrapS = 0, wrapT = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(wrapS, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(wrapT, GL_CLAMP_TO_EDGE);
    // A second ready() returns the same GL name without reading again.
    EXPECT_EQ(manager.ready(map).glName, name);  // read once

    // The entry reserved with false is read with repeat wrapping.
    glBindTexture(GL_TEXTURE_2D, manager.ready(plain).glName);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    EXPECT_EQ(wrapS, GL_REPEAT);

    // A missing file and a cut file both fail at their first ready(), print once, and stop
    // waiting. Their second ready() prints nothing.
    for (int index : {absent, cut}) {
        SCOPED_TRACE(index);
        testing::internal::CaptureStderr();
        EXPECT_EQ(manager.ready(index).glName, 0u);
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
        EXPECT_FALSE(manager.entry(index).waiting);
        testing::internal::CaptureStderr();
        EXPECT_EQ(manager.ready(index).glName, 0u);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // not tried again
    }
    // Index 7 is past the four entries, so it gives the empty entry, as -1 does.
    EXPECT_EQ(manager.ready(7).glName, 0u);  // outside the list: the empty entry
    EXPECT_EQ(manager.ready(-1).glName, 0u);
}

class LevelTextureTest : public GLContextTest {
protected:
    TempDir dir{true};
};

TEST_F(LevelTextureTest, NamesAreCachedExactlyAsWritten)
{
    // Two files whose names differ only in case hold different grey values.
    dir.write("textures/a.tga", asString(targa(header(3, 1, 1, 8), {10})));
    dir.write("textures/A.tga", asString(targa(header(3, 1, 1, 8), {20})));
    testing::internal::CaptureStderr();
    CLevel level;  // the interface pictures take the first 39 entries (missing here)
    // loadTexture returns an index. The cache matches names exactly as written: the same string
    // returns the same index, while a different case or separator gets a new entry.
    unsigned first = level.loadTexture("textures/a.tga");
    unsigned again = level.loadTexture("textures/a.tga");
    unsigned upper = level.loadTexture("textures/A.tga");
    unsigned backslash = level.loadTexture("textures\\a.tga");
    testing::internal::GetCapturedStderr();
    CTextureManager& manager = *level.textureManager;

    // The first free index comes after the 39 interface entries.
    EXPECT_EQ(first, 39u);
    EXPECT_EQ(again, first);
    EXPECT_NE(upper, first);
    EXPECT_NE(backslash, first);
    EXPECT_NE(backslash, upper);
    // 39 interface entries plus three distinct names gives 42. The repeated name adds nothing.
    EXPECT_EQ(manager.count(), 42);
    // textureNames grows in step with the manager's entries.
    EXPECT_EQ(level.textureNames.size(), 42u);
    EXPECT_EQ(readBack(manager.entry(first).glName, GL_RED, 1).pixels, Bytes{10});
    EXPECT_EQ(readBack(manager.entry(upper).glName, GL_RED, 1).pixels, Bytes{20});
    // The same file under a second name is a second GL texture.
    EXPECT_NE(manager.entry(backslash).glName, manager.entry(first).glName);
    // The backslash name reads the same file as textures/a.tga, so it holds the value 10.
    EXPECT_EQ(readBack(manager.entry(backslash).glName, GL_RED, 1).pixels, Bytes{10});
}

TEST_F(LevelTextureTest, MissingTextureKeepsLaterIndexesRight)
{
    dir.write("textures/after.tga", asString(targa(header(3, 1, 1, 8), {99})));
    testing::internal::CaptureStderr();
    CLevel level;
    unsigned missing = level.loadTexture("textures/missing.tga");
    unsigned after = level.loadTexture("textures/after.tga");
    testing::internal::GetCapturedStderr();
    // The failed load still takes an index, so the next name lands exactly one after it.
    EXPECT_EQ(after, missing + 1);
    EXPECT_EQ(level.textureManager->entry(missing).glName, 0u);
    ASSERT_NE(level.textureManager->entry(after).glName, 0u);
    EXPECT_EQ(readBack(level.textureManager->entry(after).glName, GL_RED, 1).pixels, Bytes{99});
    // textureNames keeps the name exactly as it was passed. EXPECT_STREQ compares them as C
    // strings.
    EXPECT_STREQ(level.textureNames[after], "textures/after.tga");
}

TEST_F(LevelTextureTest, InterfaceTexturesHoldTheFirstIndexes)
{
    testing::internal::CaptureStderr();
    CLevel level;
    testing::internal::GetCapturedStderr();
    struct Case {
        const char* name;
        unsigned index;
    };
    // These indexes follow CLevel's fixed order. Asking for an interface name again returns its
    // existing index.
    const Case cases[] = {
        {"textures/level_done.tga", 0},
        {"textures/mainLoading.bmp", 1},
        {"textures/ok.tga", 15},
        {"textures/no0.tga", 19},
        {"textures/no9.tga", 28},
        {"textures/credits_web.tga", 36},
        {"textures/resume.tga", 37},
        {"textures/levels.tga", 38},
    };
    for (const Case& c : cases)
        EXPECT_EQ(level.loadTexture(c.name), c.index) << c.name;
    // Asking for the interface names again adds no entries, so the count stays at 39.
    EXPECT_EQ(level.textureManager->count(), 39);  // asked again, nothing new is loaded
    // levelDoneTexture equals index 0, where textures/level_done.tga sits.
    EXPECT_EQ(level.levelDoneTexture, 0);
}

}  // namespace
