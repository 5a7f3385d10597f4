// The texturing paths of floor tiles and walls, drawn with real GL and read back: which
// texture reaches the frame, how the light map is combined, and the state left behind.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GLProc.h"
#include "LevelTestSupport.h"
#include "Multitexture.h"
#include "Player.h"
#include "TextureManager.h"
#include "Wall.h"

namespace {

// One RGB sample read back from the frame; the channels are int rather than unsigned char so that
// EXPECT_NEAR can take signed differences.
struct Pixel {
    int r, g, b;
};

// Each test gets a temporary directory with three 4 x 4 Targa textures loaded, the ARB
// multitexture entry points fetched from the live context, a camera at (0, 0, 3) looking at the
// origin, and fixed GL state with a cleared frame; TearDown puts back the three global switches
// the test may change.
class FloorTileDrawTest : public GLContextTest {
protected:
    TempDir dir;
    CTextureManager textures;
    // The arguments match the gluLookAt call in SetUp: eye at z = 3, looking at the origin, with y
    // up.
    CPlayer viewer{0, 0, 3, 0, 0, 0, 0, 1, 0};
    // These are indices into textures, -1 until SetUp loads them.
    int red = -1, grey = -1, seeThrough = -1;
    // These are initialised when the fixture is constructed, before SetUp or the test touches the
    // globals, so TearDown restores the values that held before the test.
    bool savedSupported = multitextureSupported, savedEnabled = multitextureEnabled,
         savedLightmaps = lightmapsEnabled;

    void SetUp() override {
        GLContextTest::SetUp();
        // 4 x 4 so that rows need no padding.
        writeTarga(dir, "red.tga", 4, 4, 255, 0, 0);
        writeTarga(dir, "grey.tga", 4, 4, 128, 128, 128);
        // The extra 128 gives this texture an alpha channel, which the assertion below checks
        // because the alpha test relies on it.
        writeTarga(dir, "green_half.tga", 4, 4, 0, 255, 0, 128);
        red = load("red.tga");
        grey = load("grey.tga");
        seeThrough = load("green_half.tga");
        ASSERT_TRUE(textures.entry(seeThrough).hasAlpha);

        // The reference draws and the state checks below call through these pointers; the
        // assertions stop the test if the context does not provide them.
        arb::glActiveTextureARB =
            reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(getGLProcAddress("glActiveTextureARB"));
        arb::glMultiTexCoord2fARB =
            reinterpret_cast<PFNGLMULTITEXCOORD2FARBPROC>(getGLProcAddress("glMultiTexCoord2fARB"));
        ASSERT_NE(arb::glActiveTextureARB, nullptr);
        ASSERT_NE(arb::glMultiTexCoord2fARB, nullptr);

        gluLookAt(0, 0, 3, 0, 0, 0, 0, 1, 0);
        viewer.extractFrustum();
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // With culling on, quads whose corners run clockwise as seen from the eye are hidden; the
        // tests check that it is on again after each draw.
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glColor3ub(255, 255, 255);
        // Blue is what the centre pixel shows when nothing is drawn there, e.g. {0, 0, 255} for a
        // culled wall.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override {
        multitextureSupported = savedSupported;
        multitextureEnabled = savedEnabled;
        lightmapsEnabled = savedLightmaps;
    }

    // This relies on textures.load appending one entry per call, even when the file is missing:
    // the failed-load test reads that entry's glName of 0.
    int load(const char* name) {
        textures.load(dir.file(name).c_str());
        return textures.count() - 1;
    }

    // TearDown restores all three globals that this sets.
    void switches(bool supported, bool lightmaps, bool oneInPass) {
        multitextureSupported = supported;
        lightmapsEnabled = lightmaps;
        multitextureEnabled = oneInPass;
    }

    // A 2 x 2 wall at z = 0 facing the viewer, or facing away.
    static void corners(float pts[3][4], bool facingViewer) {
        // Seen from +z, the corners (-1,-1), (1,-1), (1,1), (-1,1) run counter-clockwise; negating
        // x reverses the order, so the front face points to -z, away from the eye.
        const float x[4] = {-1, 1, 1, -1}, y[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            pts[0][k] = facingViewer ? x[k] : -x[k];
            pts[1][k] = y[k];
            pts[2][k] = 0.0f;
        }
    }

    // This reads the back buffer, where drawing lands because the buffers are never swapped; the 2
    // x 2 quad at z = 0 covers the middle of the window.
    static Pixel centre() {
        unsigned char rgb[3];
        glReadBuffer(GL_BACK);
        glReadPixels(WIDTH / 2, HEIGHT / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }
};

// A tolerance of 3 per channel absorbs rounding, e.g. 255 modulated by 128/255 may come out as 127
// or 128.
void expectPixel(Pixel actual, Pixel expected) {
    EXPECT_NEAR(actual.r, expected.r, 3);
    EXPECT_NEAR(actual.g, expected.g, 3);
    EXPECT_NEAR(actual.b, expected.b, 3);
}

// Only the two light-mapped paths darken the wall, to red 255 × grey 128/255 ≈ 128; when the
// extension is absent, light maps are off, or the wall has none, the wall shows the red texture at
// full strength.
TEST_F(FloorTileDrawTest, PathFollowsTheSwitchesAndTheLightMap) {
    struct Case {
        const char* name;
        bool supported, lightmaps, oneInPass, withLightmap;
        Pixel expected;
    } cases[] = {
        {"no multitexture extension", false, true, true, true, {255, 0, 0}},
        {"light maps switched off", true, false, true, true, {255, 0, 0}},
        {"no light map", true, true, true, false, {255, 0, 0}},
        {"two blended passes", true, true, false, true, {128, 0, 0}},
        {"one multitextured pass", true, true, true, true, {128, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        switches(c.supported, c.lightmaps, c.oneInPass);
        float pts[3][4];
        corners(pts, true);
        CWall wall(pts, red, 1, c.withLightmap ? grey : -1);
        wall.draw(&viewer, &textures, nullptr);
        expectPixel(centre(), c.expected);

        // Whatever the path, the state the rest of the frame relies on is back.
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        GLint depthFunc = 0, activeUnit = 0, envMode = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        EXPECT_EQ(depthFunc, GL_LESS);
        glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &activeUnit);
        EXPECT_EQ(activeUnit, GL_TEXTURE0_ARB);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
        EXPECT_EQ(envMode, GL_MODULATE);
        // Unit 1 must have texturing off again, or later single-texture draws would still be
        // modulated by it; switching back to unit 0 leaves the state as SetUp set it.
        arb::glActiveTextureARB(GL_TEXTURE1_ARB);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        arb::glActiveTextureARB(GL_TEXTURE0_ARB);
    }
}

// The one-pass path draws without blending: its quad must leave every pixel of the frame as
// the same quad blended by (1, 0) does, over a background of other colours, half covered.
TEST_F(FloorTileDrawTest, OnePassWithoutBlendingLooksAsBlendedByOneAndZero) {
    switches(true, true, true);
    float pts[3][4];
    corners(pts, true);
    // The quad's left edge moves to x = -0.3, so it still covers the centre and part of the frame
    // keeps showing the background.
    for (int k = 0; k < 4; ++k) pts[0][k] += 0.7f;  // half off the view's centre
    CWall wall(pts, red, 1, grey);
    // This draws a triangle with a different colour at each corner at z = -1, behind the wall,
    // with texturing off so that the vertex colours show; it then restores white and texturing.
    auto background = [] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_TRIANGLES);
        glColor3ub(250, 200, 10);
        glVertex3f(-3, -3, -1);
        glColor3ub(10, 90, 240);
        glVertex3f(3, -3, -1);
        glColor3ub(120, 250, 60);
        glVertex3f(0, 3, -1);
        glEnd();
        glColor3ub(255, 255, 255);
        glEnable(GL_TEXTURE_2D);
    };
    auto picture = [] {
        std::vector<unsigned char> rgb(WIDTH * HEIGHT * 3);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    };

    background();
    wall.draw(&viewer, &textures, nullptr);
    const std::vector<unsigned char> drawn = picture();

    // For the reference, unit 0 holds the light map in REPLACE and unit 1 the red texture in
    // MODULATE, so each fragment is light × red; blending with (ONE, ZERO) writes that source
    // unchanged.
    background();
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
    glBindTexture(GL_TEXTURE_2D, textures.entry(grey).glName);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, textures.entry(red).glName);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        // The coordinates are taken from the wall itself, so both draws sample the same texels.
        arb::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, wall.lightmapS[k], wall.lightmapT[k]);
        arb::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, wall.texCoordS[k], wall.texCoordT[k]);
        glVertex3f(pts[0][k], pts[1][k], pts[2][k]);
    }
    glEnd();
    // This restores what the other tests expect: blending off, unit 1 untextured, and unit 0
    // active in MODULATE.
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const std::vector<unsigned char> reference = picture();

    size_t differing = 0;
    // This counts mismatching bytes over every channel of every pixel, so a single differing pixel
    // fails the test.
    for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != reference[i];
    EXPECT_EQ(differing, 0u);
}

// A grey light map (as the baker writes them) is kept as an RGBA texture; the lit wall must
// look exactly as with the same map kept as a luminance texture, grey steps, blends and all.
TEST_F(FloorTileDrawTest, GreyLightMapLooksAsALuminanceTexture) {
    switches(true, true, true);
    // There are 16 distinct grey levels, one for each texel of the 4 x 4 map.
    const unsigned char greys[16] = {0, 40, 80, 120, 160, 200, 240, 255, 7, 63, 127, 191, 33, 99, 177, 222};
    // This is an 18-byte Targa header: byte 2 is the image type, bytes 12 and 14 are the low bytes
    // of width and height, and byte 16 is the bits per pixel; all other bytes stay zero.
    std::string targa(18, '\0');
    targa[2] = 3;  // uncompressed grey
    targa[12] = 4;
    targa[14] = 4;
    targa[16] = 8;
    targa.append(reinterpret_cast<const char*>(greys), sizeof greys);
    dir.write("grey_map.tga", targa);
    const int greyMap = load("grey_map.tga");
    ASSERT_NE(textures.entry(greyMap).glName, 0u);

    float pts[3][4];
    corners(pts, true);
    CWall wall(pts, red, 1, greyMap);
    auto picture = [] {
        std::vector<unsigned char> rgb(WIDTH * HEIGHT * 3);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    };
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    wall.draw(&viewer, &textures, nullptr);
    const std::vector<unsigned char> drawn = picture();

    // The same map uploaded as luminance into the same texture name, the same wall again.
    glBindTexture(GL_TEXTURE_2D, textures.entry(greyMap).glName);
    // This replaces level 0 in place under the same name, so the second wall.draw binds the same
    // texture but now samples luminance; the assertion confirms that the driver kept the luminance
    // format.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 4, 4, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, greys);
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    ASSERT_EQ(format, GL_LUMINANCE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    wall.draw(&viewer, &textures, nullptr);
    const std::vector<unsigned char> reference = picture();

    size_t differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != reference[i];
    EXPECT_EQ(differing, 0u);
    // The lit wall is not one flat colour: the map's steps reach the picture.
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn[(HEIGHT / 2 * WIDTH + WIDTH / 2) * 3]),
              static_cast<long>(drawn.size() / 3));
}

// With texture -1, the quad is not textured, so the current colour alone reaches the frame;
// texturing must still be enabled afterwards for the rest of the frame.
TEST_F(FloorTileDrawTest, WithoutTextureTheQuadIsDrawnInTheCurrentColour) {
    switches(true, true, true);
    float pts[3][4];
    corners(pts, true);
    CWall wall(pts, -1, 1, grey);
    glColor3ub(200, 100, 50);
    wall.draw(&viewer, &textures, nullptr);
    expectPixel(centre(), {200, 100, 50});
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(FloorTileDrawTest, TexturesThatFailedToLoadLeaveTheQuadPlain) {
    const int missing = load("missing.tga");
    ASSERT_EQ(textures.entry(missing).glName, 0u);
    // Texture object 0 holding a picture must not show through a failed load.
    const unsigned char black[4] = {0, 0, 0, 0};
    // Texture 0 is given a black texel, so a draw that bound name 0 with texturing on would turn
    // the centre black instead of the expected colour.
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, black);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    struct Case {
        const char* name;
        int texture, lightmap;
        bool oneInPass;
        Pixel expected;
    } cases[] = {
        {"texture missing", missing, grey, true, {200, 100, 50}},
        {"light map missing, one pass", red, missing, true, {200, 0, 0}},
        {"light map missing, two passes", red, missing, false, {200, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        switches(true, true, c.oneInPass);
        float pts[3][4];
        corners(pts, true);
        CWall wall(pts, c.texture, 1, c.lightmap);
        glColor3ub(200, 100, 50);
        wall.draw(&viewer, &textures, nullptr);
        expectPixel(centre(), c.expected);
    }
    // A zero-sized image leaves texture object 0 without a picture again once the cases are done.
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
}

TEST_F(FloorTileDrawTest, TextureWithAlphaIsBlendedSeenFromBothSidesAndIgnoresTheLightMap) {
    switches(true, true, true);
    float pts[3][4];
    corners(pts, false);  // facing away: culling would hide it
    CFloorTile tile(pts, seeThrough, 1, grey);
    tile.normal[2] = 1.0f;
    tile.draw(&viewer, &textures, nullptr);
    // Half green over the blue background; a light map would have darkened it.
    expectPixel(centre(), {0, 128, 127});
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(FloorTileDrawTest, WallIsSeenFromBehindOnlyInTheMapView) {
    switches(false, false, false);
    float pts[3][4];
    corners(pts, false);
    CWall wall(pts, red, 1, -1);
    wall.draw(&viewer, &textures, nullptr);
    // The wall faces away, so culling leaves the blue background at the centre.
    expectPixel(centre(), {0, 0, 255});

    viewer.overview = true;
    wall.draw(&viewer, &textures, nullptr);
    expectPixel(centre(), {255, 0, 0});
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

// At z = 5, the quad lies past the eye at z = 3, so it is behind the viewer.
TEST_F(FloorTileDrawTest, QuadOutsideTheViewIsNotDrawn) {
    switches(false, false, false);
    float pts[3][4];
    corners(pts, true);
    for (int k = 0; k < 4; ++k) pts[2][k] = 5.0f;  // behind the eye
    CWall behind(pts, red, 1, -1);
    behind.draw(&viewer, &textures, nullptr);
    unsigned char frame[3 * 64 * 64];
    glReadPixels(WIDTH / 2 - 32, HEIGHT / 2 - 32, 64, 64, GL_RGB, GL_UNSIGNED_BYTE, frame);
    // The blue background has red 0, so any red in this central 64 x 64 block means the wall
    // reached the frame.
    for (int i = 0; i < 64 * 64; ++i) ASSERT_EQ(frame[3 * i + 0], 0) << "pixel " << i;
}

}  // namespace
