// Helpers of the screen tests.
#include "ScreenTestSupport.h"

#include <cmath>
#include <cstdio>
#include <vector>

// Converts a point of the 800x600 overlay space to a window pixel and flips y, because GL counts
// rows from the bottom. For example, (400, 300) maps to px = 400*1024/800 = 512 and py = 767 -
// 300*768/600 = 383.
Rgb overlayPixel(int x, int y) {
    // Waits for all queued drawing to finish, so the read sees the finished frame.
    glFinish();
    int px = x * GLContextTest::WIDTH / 800;
    int py = GLContextTest::HEIGHT - 1 - y * GLContextTest::HEIGHT / 600;
    unsigned char rgba[4] = {0, 0, 0, 0};
    // Byte packing is needed for the 4-byte read. It stays set after the function returns, because
    // GL keeps it as state.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Rgb{rgba[0], rgba[1], rgba[2]};
}

::testing::AssertionResult pixelNear(const Rgb& actual, int r, int g, int b, int tolerance) {
    // Each channel must be within the tolerance, inclusive. With the default of 4, an actual 132
    // passes against an expected 128, and 133 fails.
    if (std::abs(actual.r - r) <= tolerance && std::abs(actual.g - g) <= tolerance &&
        std::abs(actual.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", "
                                         << actual.b << "), expected (" << r << ", " << g << ", "
                                         << b << ")";
}

// The modelview matrix is not part of the snapshot; modelviewIsIdentity checks it on its own.
GLStateSnapshot GLStateSnapshot::capture() {
    GLStateSnapshot s;
    s.blend = glIsEnabled(GL_BLEND);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.texture2D = glIsEnabled(GL_TEXTURE_2D);
    s.cullFace = glIsEnabled(GL_CULL_FACE);
    s.lighting = glIsEnabled(GL_LIGHTING);
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.textureEnvMode);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
    return s;
}

::testing::AssertionResult sameState(const GLStateSnapshot& before, const GLStateSnapshot& after) {
    // Gathers every difference into one message instead of stopping at the first one, so a single
    // failed assertion lists all the state a screen left changed.
    auto failure = ::testing::AssertionFailure();
    bool ok = true;
    // Booleans are printed as int so the message shows 0 or 1 rather than a raw character.
    auto flag = [&](const char* name, GLboolean a, GLboolean b) {
        if (a != b) {
            ok = false;
            failure << name << " was " << int(a) << ", now " << int(b) << "; ";
        }
    };
    flag("blend", before.blend, after.blend);
    flag("depth test", before.depthTest, after.depthTest);
    flag("texture 2D", before.texture2D, after.texture2D);
    flag("cull face", before.cullFace, after.cullFace);
    flag("lighting", before.lighting, after.lighting);
    for (int i = 0; i < 4; ++i)
        if (before.colour[i] != after.colour[i]) {
            ok = false;
            failure << "colour component " << i << " was " << before.colour[i] << ", now "
                    << after.colour[i] << "; ";
        }
    if (before.textureEnvMode != after.textureEnvMode) {
        ok = false;
        failure << "texture environment changed; ";
    }
    if (before.blendSrc != after.blendSrc || before.blendDst != after.blendDst) {
        ok = false;
        failure << "blend function changed; ";
    }
    if (before.matrixMode != after.matrixMode) {
        ok = false;
        failure << "matrix mode changed; ";
    }
    // The projection is compared element by element, but reported only once.
    for (int i = 0; i < 16; ++i)
        if (before.projection[i] != after.projection[i]) {
            ok = false;
            failure << "projection matrix changed; ";
            break;
        }
    // The failure message is built as the checks run, but it is returned only if at least one
    // check differed.
    if (ok) return ::testing::AssertionSuccess();
    return failure;
}

::testing::AssertionResult modelviewIsIdentity() {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; ++i) {
        // In a 4x4 column-major matrix the diagonal sits at indices 0, 5, 10 and 15, which are
        // exactly the indices 0..15 where i % 5 == 0.
        float expected = (i % 5 == 0) ? 1.0f : 0.0f;
        if (std::fabs(m[i] - expected) > 1e-6f)
            return ::testing::AssertionFailure() << "modelview element " << i << " is " << m[i];
    }
    return ::testing::AssertionSuccess();
}

// The context comes first. The fresh folder is entered, so textures written by the helpers sit in
// the working directory. Sound is recorded, and each test gets its own texture manager.
void ScreenTest::SetUp() {
    GLContextTest::SetUp();
    folder.reset(new TempDir(true));
    sound.reset(new RecordingSoundService());
    textures.reset(new CTextureManager());
}

// Teardown runs in reverse order: the textures go before the folder is removed and the previous
// working directory is restored, and the recording service puts the previous sound service back.
void ScreenTest::TearDown() {
    textures.reset();
    sound.reset();
    folder.reset();
}

namespace {
// Test images are 4x4, so that 24-bit rows (12 bytes) suit GL's default unpack alignment.
const int SIDE = 4;

// Builds an 18-byte Targa header. Byte 2 is the image type, bytes 12 and 14 are the low bytes of
// width and height (4 each), and byte 16 is the bits per pixel. The pixels follow in the caller's
// blue-green-red order.
int writeAndLoad(TempDir& folder, CTextureManager& textures, const std::string& name,
                 const std::vector<unsigned char>& pixels, int bits) {
    std::vector<unsigned char> file(18, 0);
    file[2] = 2;  // uncompressed true colour
    file[12] = SIDE;
    file[14] = SIDE;
    file[16] = static_cast<unsigned char>(bits);
    // For 32 bits the descriptor gives 8 alpha bits. Bit 5 stays clear, so the first row in the
    // file is the bottom row.
    file[17] = bits == 32 ? 8 : 0;  // alpha bits; origin at the bottom
    file.insert(file.end(), pixels.begin(), pixels.end());
    std::string path = folder.file(name);
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    // The count is read before loading, and callers use it as the new texture's index. A failed
    // load is recorded by EXPECT_TRUE, but the index is still returned.
    int index = textures.count();
    EXPECT_TRUE(textures.load(path.c_str())) << path;
    return index;
}
}  // namespace

// Each of the 16 pixels is written in Targa's blue-green-red order, with alpha appended when it is
// non-negative. Alpha -1 gives 48 bytes at 24 bits, and alpha 128 gives 64 bytes at 32 bits.
int ScreenTest::solidTexture(const std::string& name, int r, int g, int b, int alpha) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < SIDE * SIDE; ++i) {
        pixels.push_back(static_cast<unsigned char>(b));
        pixels.push_back(static_cast<unsigned char>(g));
        pixels.push_back(static_cast<unsigned char>(r));
        if (alpha >= 0) pixels.push_back(static_cast<unsigned char>(alpha));
    }
    return writeAndLoad(*folder, *textures, name, pixels, alpha >= 0 ? 32 : 24);
}

int ScreenTest::twoRowTexture(const std::string& name, Rgb top, Rgb bottom) {
    std::vector<unsigned char> pixels;
    // File order with the origin at the bottom: the bottom rows first.
    for (int y = 0; y < SIDE; ++y) {
        // Rows y = 0 and 1 are the bottom of the picture and take the bottom colour; rows 2 and 3
        // take the top colour.
        const Rgb& row = y < SIDE / 2 ? bottom : top;
        for (int x = 0; x < SIDE; ++x) {
            pixels.push_back(static_cast<unsigned char>(row.b));
            pixels.push_back(static_cast<unsigned char>(row.g));
            pixels.push_back(static_cast<unsigned char>(row.r));
        }
    }
    return writeAndLoad(*folder, *textures, name, pixels, 24);
}

// Sets every enable flag, the blend function, the texture environment and the current colour
// captured by GLStateSnapshot to known values. The projection is left as GLContextTest set it.
void ScreenTest::sceneState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The modelview is left as a translation by (1, 2, -3), so modelviewIsIdentity fails until
    // something loads the identity.
    glTranslatef(1.0f, 2.0f, -3.0f);
}

void ScreenTest::clearTo(int r, int g, int b) {
    // Channels from 0 to 255 are scaled to GL's 0..1 range, so 255 becomes 1.0 and 64 becomes
    // about 0.25.
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    // The depth is cleared to the far value 1.0, so under GL_LESS any fragment nearer than that
    // passes.
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
