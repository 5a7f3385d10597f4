// The crate's display list rendered into the test window: plastic, panels, handle openings and
// bottles where the model puts them, read back pixel by pixel; and the GL state it leaves.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DoriZor.h"
#include "GLTestContext.h"
#include "TempDir.h"
#include "TextureManager.h"

namespace {

// Renders the crate's display list into the test window with lighting off and reads single pixels
// back to see what covers each point. SetUp sets the drawing state, and build has a CDoriZor
// compile the list named KIND_BOX. expectView then sets a parallel view of the crate's middle,
// calls the list and projects each probe's model-space point to a window pixel. crateViews
// supplies six views whose expected colours come from the panel, cap and label colours it is
// given. That way one table serves both the untextured run and the run with one-colour Targa
// textures. A last test checks the GL state the list leaves behind.
struct Colour {
    int r, g, b;
};

const Colour BACKGROUND = {0, 0, 255};
const Colour GREEN = {2, 75, 44};      // the crate's plastic
const Colour WHITE = {255, 255, 255};  // untextured panels
const Colour GLASS = {150, 210, 150};  // untextured bottles

struct Probe {
    const char* what;
    float point[3];  // in crate model space
    // Each channel is compared with a tolerance of 3 out of 255.
    Colour expected;
};

struct View {
    const char* name;
    float eye[3];
    // The view looks from eye towards the crate's middle (0.5, 0.25, 0.5), and up must not be
    // parallel to that line. For that reason the views from above and below use -z and +z as up.
    float up[3];
    std::vector<Probe> probes;
};

// Writes a 2 by 2 uncompressed Targa of one colour.
void writeTarga(const std::string& path, Colour c) {
    unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
    FILE* file = std::fopen(path.c_str(), "wb");
    // An ASSERT in a void helper only returns from the helper; the caller's texture load then
    // fails its own assertion.
    ASSERT_NE(nullptr, file);
    std::fwrite(header, 1, sizeof header, file);
    for (int i = 0; i < 4; ++i) {
        // Targa pixels are stored blue, green, red, so the channels are written in reverse order.
        const unsigned char bgr[3] = {(unsigned char)c.b, (unsigned char)c.g, (unsigned char)c.r};
        std::fwrite(bgr, 1, 3, file);
    }
    std::fclose(file);
}

class CrateModelTest : public GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        // The game's drawing state, without lighting so that colours come through unchanged.
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glDisable(GL_POLYGON_SMOOTH);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Back faces are culled with counter-clockwise fronts, as the mesh tests assume, so a
        // wrongly wound face would show the background instead of the plastic.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        glColor3ub(255, 255, 255);
    }

    void build(int crateTexture, int capTexture, int labelTexture, CTextureManager* textures) {
        CDoriZor prototype;
        prototype.buildDisplayList(crateTexture, capTexture, labelTexture, textures);
        // The list is compiled under the name KIND_BOX, which every test then calls.
        ASSERT_TRUE(glIsList(KIND_BOX));
    }

    // Looks at the crate's middle from the view's eye, parallel projection, and checks probes.
    void expectView(const View& view) {
        SCOPED_TRACE(view.name);
        glClearColor(BACKGROUND.r / 255.0f, BACKGROUND.g / 255.0f, BACKGROUND.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The ortho box is 1.6 by 1.2 units, wider than the 0.8 crate from any side. Near 0.1 and
        // far 20 take in the crate, whose middle is 4.75 to 5.5 units from each eye.
        glOrtho(-0.8, 0.8, -0.6, 0.6, 0.1, 20.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(view.eye[0], view.eye[1], view.eye[2], 0.5, 0.25, 0.5, view.up[0], view.up[1], view.up[2]);
        glCallList(KIND_BOX);
        // The drawing completes before the pixels are read from the back buffer it was drawn into.
        glFinish();

        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glReadBuffer(GL_BACK);
        for (const Probe& probe : view.probes) {
            GLdouble wx, wy, wz;
            // gluProject takes the probe through the same modelview, projection and viewport
            // matrices to window coordinates. The casts below truncate them to the pixel that
            // contains the point.
            gluProject(probe.point[0], probe.point[1], probe.point[2], model, projection, viewport, &wx, &wy, &wz);
            unsigned char rgb[3];
            glReadPixels((GLint)wx, (GLint)wy, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
            EXPECT_NEAR(probe.expected.r, rgb[0], 3) << probe.what;
            EXPECT_NEAR(probe.expected.g, rgb[1], 3) << probe.what;
            EXPECT_NEAR(probe.expected.b, rgb[2], 3) << probe.what;
        }
    }
};

// Views from the four sides, from above and from below. Points at y 0.355 lie in the handle
// openings, which line up across the crate between the bottles' necks.
std::vector<View> crateViews(Colour panel, Colour cap, Colour label) {
    // Expected colours are the arguments, the plastic, or the background where a view passes
    // through both openings or beside the crate. The caps are probed at y 0.45, which is the inner
    // floor at 0.1 plus the cap's top at 0.35.
    return {
        {"from -z",
         {0.5f, 0.25f, -5.0f},
         {0, 1, 0},
         {{"panel", {0.2f, 0.15f, 0.1f}, panel},
          {"panel above the opening", {0.5f, 0.46f, 0.1f}, panel},
          {"through both handle openings", {0.5f, 0.355f, 0.1f}, BACKGROUND},
          {"above the crate", {0.5f, 0.7f, 0.1f}, BACKGROUND},
          {"beside the crate", {0.0f, 0.25f, 0.1f}, BACKGROUND}}},
        {"from +z",
         {0.5f, 0.25f, 5.5f},
         {0, 1, 0},
         {{"panel", {0.2f, 0.15f, 0.9f}, panel}, {"through both handle openings", {0.5f, 0.355f, 0.9f}, BACKGROUND}}},
        {"from +x",
         {5.5f, 0.25f, 0.5f},
         {0, 1, 0},
         {{"panel", {0.9f, 0.15f, 0.2f}, panel},
          {"through both handle openings", {0.9f, 0.355f, 0.43f}, BACKGROUND},
          {"a bottle's neck in the opening", {0.9f, 0.355f, 0.5f}, label}}},
        {"from -x",
         {-5.0f, 0.25f, 0.5f},
         {0, 1, 0},
         {{"panel", {0.1f, 0.15f, 0.8f}, panel}, {"through both handle openings", {0.1f, 0.355f, 0.43f}, BACKGROUND}}},
        {"from above",
         {0.5f, 5.0f, 0.5f},
         {0, 0, -1},
         {{"the cap of the first bottle", {0.24f, 0.45f, 0.22f}, cap},
          {"the cap of the last bottle", {0.77f, 0.45f, 0.78f}, cap},
          {"the inner floor between bottles", {0.505f, 0.1f, 0.5f}, GREEN},
          {"the rim", {0.12f, 0.5f, 0.5f}, GREEN},
          {"outside the crate", {0.05f, 0.5f, 0.5f}, BACKGROUND}}},
        {"from below", {0.5f, -5.0f, 0.5f}, {0, 0, 1}, {{"the bottom", {0.5f, 0.0f, 0.5f}, GREEN}}},
    };
}

TEST_F(CrateModelTest, ShowsThePlasticPanelsOpeningsAndBottlesWithoutTextures) {
    // Texture indices of -1 with no texture manager give the untextured crate: white panels, and
    // caps and labels in the glass colour.
    build(-1, -1, -1, nullptr);
    for (const View& view : crateViews(WHITE, GLASS, GLASS)) expectView(view);
}

TEST_F(CrateModelTest, TexturesThePanelsCapsAndLabels) {
    TempDir folder;
    // Each texture is one colour, so every texture coordinate samples the same colour.
    writeTarga(folder.file("crate.tga"), {255, 0, 255});
    writeTarga(folder.file("cap.tga"), {0, 255, 0});
    writeTarga(folder.file("label.tga"), {255, 0, 255});
    CTextureManager textures;
    ASSERT_TRUE(textures.load(folder.file("crate.tga").c_str()));
    ASSERT_TRUE(textures.load(folder.file("cap.tga").c_str()));
    ASSERT_TRUE(textures.load(folder.file("label.tga").c_str()));
    // The indices 0, 1 and 2 name the crate, cap and label textures in the order they were loaded.
    // Modulation multiplies per channel: the green cap texture (0, 255, 0) on glass (150, 210,
    // 150) gives (0, 210, 0), and the magenta label gives (150, 0, 150).
    build(0, 1, 2, &textures);
    // The texture is modulated by the vertex colour: white for panels, the glass for bottles.
    for (const View& view : crateViews({255, 0, 255}, {0, GLASS.g, 0}, {GLASS.r, 0, GLASS.b})) expectView(view);
}

TEST_F(CrateModelTest, LeavesColourTexturingMatricesAndClientArraysAsTheyWere) {
    // Both texture states are tried, so the list must restore GL_TEXTURE_2D whether it was on or
    // off.
    for (bool texturing : {false, true}) {
        SCOPED_TRACE(texturing ? "texturing on" : "texturing off");
        // The client arrays start in a mix of on and off, which the list must leave as it found
        // them.
        glEnableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // The list is rebuilt on each pass, after the client state has been set.
        build(-1, -1, -1, nullptr);

        if (texturing)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
        // A colour and a translated modelview that calling the list must leave unchanged.
        glColor4f(0.2f, 0.4f, 0.6f, 1.0f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(1.0f, 2.0f, 3.0f);
        GLfloat before[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);

        glCallList(KIND_BOX);

        GLfloat colour[4], after[16];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        EXPECT_NEAR(0.2f, colour[0], 1e-3f);
        EXPECT_NEAR(0.4f, colour[1], 1e-3f);
        EXPECT_NEAR(0.6f, colour[2], 1e-3f);
        EXPECT_EQ(texturing, glIsEnabled(GL_TEXTURE_2D) == GL_TRUE);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << "modelview " << i;
        EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        // glGetError reports any error raised since it was last read, so a failing call anywhere
        // in the pass shows up here.
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
    // The two arrays still on are switched off, so no client array stays enabled afterwards.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace
