// A light map's edge texel is drawn as itself at the quad's edge: nothing of the texel on the
// opposite edge blends in, whichever light-map path draws the tile. Light maps that differ a
// lot between opposite edges otherwise show light or dark lines along the joins of tiles.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

#include "GLProc.h"
#include "LevelTestSupport.h"
#include "Multitexture.h"
#include "ObjectKind.h"
#include "Player.h"

namespace {

const int MAP = 32;     // the baker's light-map size
const int VIEW = 256;   // the tile fills VIEW x VIEW pixels: the outer pixels sample its very edge

// A 24-bit grey light map whose first column is `first`, last column `last`, the rest 128.
void writeLightMap(const TempDir& dir, const std::string& relative, unsigned char first, unsigned char last) {
    std::string data(18, '\0');
    data[2] = 2;
    data[12] = MAP;
    data[14] = MAP;
    data[16] = 24;
    for (int row = 0; row < MAP; ++row)
        for (int column = 0; column < MAP; ++column) {
            const char value = static_cast<char>(column == 0 ? first : column == MAP - 1 ? last : 128);
            data.append(3, value);
        }
    dir.write(relative, data);
}

class LightMapEdgeTest : public LevelFolderTest {
protected:
    bool savedSupported = multitextureSupported, savedEnabled = multitextureEnabled,
         savedLightmaps = lightmapsEnabled;
    void TearDown() override {
        multitextureSupported = savedSupported;
        multitextureEnabled = savedEnabled;
        lightmapsEnabled = savedLightmaps;
        LevelFolderTest::TearDown();
    }
};

TEST_F(LightMapEdgeTest, EdgeTexelsAreDrawnAsThemselves) {
    arb::glActiveTextureARB = reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(getGLProcAddress("glActiveTextureARB"));
    arb::glMultiTexCoord2fARB =
        reinterpret_cast<PFNGLMULTITEXCOORD2FARBPROC>(getGLProcAddress("glMultiTexCoord2fARB"));
    ASSERT_NE(arb::glActiveTextureARB, nullptr);
    ASSERT_NE(arb::glMultiTexCoord2fARB, nullptr);

    // The floor tile is object 0, so its light map is lightmaps/0.tga: s runs along z.
    writeTarga(*dir, "textures/white.tga", 4, 4, 255, 255, 255);
    writeLightMap(*dir, "lightmaps/0.tga", 255, 51);
    writeLevel(1, "floor:white.tga:1\n0 0 0 0 0 1 1 0 1 1 0 0\n");
    level->newGame();
    ASSERT_EQ(ofKind(KIND_FLOOR).size(), 1u);
    CObject* tile = ofKind(KIND_FLOOR)[0];

    // Straight down onto the tile, z to the right, the tile filling the view.
    glViewport(0, 0, VIEW, VIEW);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -0.5, 0.5, 0.1, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.5, 5.0, 0.5, 0.5, 0.0, 0.5, 1.0, 0.0, 0.0);
    CPlayer viewer(0.5f, 5.0f, 0.5f, 0.5f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f);
    viewer.extractFrustum();
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor3ub(255, 255, 255);

    for (bool onePass : {true, false}) {
        SCOPED_TRACE(onePass ? "one multitextured pass" : "two blended passes");
        multitextureSupported = true;
        lightmapsEnabled = true;
        multitextureEnabled = onePass;
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        tile->draw(&viewer, level->textureManager, nullptr);
        unsigned char left[3], right[3], middle[3];
        glReadBuffer(GL_BACK);
        glReadPixels(0, VIEW / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, left);
        glReadPixels(VIEW - 1, VIEW / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, right);
        glReadPixels(VIEW / 2, VIEW / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, middle);
        EXPECT_NEAR(middle[0], 128, 2) << "the view does not show the light-mapped tile";
        EXPECT_NEAR(left[0], 255, 1) << "the first column blends with the last";
        EXPECT_NEAR(right[0], 51, 1) << "the last column blends with the first";
    }
}

}  // namespace
