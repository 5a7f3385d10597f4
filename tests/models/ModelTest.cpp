// The fridge, door and bulb display lists: drawn into the frame and read back at chosen
// points, and the GL state they leave behind.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <string>

#include "../level/LevelTestSupport.h"
#include "Door.h"
#include "Fridge.h"
#include "LightBulb.h"
#include "Player.h"
#include "Wall.h"
#include "TextureManager.h"

namespace {

// Channels are ints so that EXPECT_PIXEL can take differences without unsigned wrap-around.
struct Pixel {
    int r, g, b;
};

// The clear colour set in SetUp, so any point with nothing drawn over it reads as this.
const Pixel BACKGROUND = {0, 0, 255};

// Each test gets a GL context, three 4 x 4 solid textures (white, green inner, red outer) and a
// cleared frame with modulated texturing. A textured pixel is therefore the texture colour times
// the current colour.
class ModelTest : public GLContextTest {
protected:
    TempDir dir;
    CTextureManager textures;
    // Indices into textures, -1 until SetUp loads them.
    int white = -1, inner = -1, outer = -1;

    void SetUp() override {
        // The base SetUp comes first so that a context exists before any texture is uploaded.
        GLContextTest::SetUp();
        writeTarga(dir, "white.tga", 4, 4, 255, 255, 255);
        writeTarga(dir, "inner.tga", 4, 4, 0, 255, 0);
        writeTarga(dir, "outer.tga", 4, 4, 255, 0, 0);
        white = load("white.tga");
        inner = load("inner.tga");
        outer = load("outer.tga");
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // A white current colour leaves texture colours unchanged under GL_MODULATE.
        glColor3ub(255, 255, 255);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    int load(const char* name) {
        textures.load(dir.file(name).c_str());
        // The index is read as count() - 1 after the call, naming the newest entry. The
        // missing-file tests use whatever this returns as their failed texture.
        return textures.count() - 1;
    }

    // Each prototype is a temporary. The tests use only the display list that building leaves
    // behind: 4 for the fridge, 5 for the door, 8 for the bulb.
    void buildFridge() {
        CFridge prototype;
        prototype.buildModel(-1, &textures, inner, outer);
    }
    void buildDoor(int texture) {
        CDoor prototype;
        prototype.buildModel(texture, &textures);
    }
    void buildBulb() {
        CLightBulb prototype;
        prototype.buildModel();
    }

    // Runs draw while texture object 0 holds a black picture, as it may when something has
    // uploaded to it; a failed texture must not show it.
    template <typename Draw>
    static void withPictureInTextureZero(Draw draw) {
        const unsigned char black[3] = {0, 0, 0};
        glBindTexture(GL_TEXTURE_2D, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, black);
        // The NEAREST minification filter makes this single-level texture complete. Under the
        // default mipmap filter it would be incomplete, texturing would be off for it, and the
        // black picture would never show.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        draw();
        glBindTexture(GL_TEXTURE_2D, 0);
        // A 0 x 0 upload empties texture 0 again, so later draws do not pick up the black picture.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }

    // The frame's colour where the model-space point lands with the current matrices.
    static Pixel at(float x, float y, float z) {
        GLdouble model[16], projection[16], wx, wy, wz;
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The point is projected with the matrices in force at this moment, so at() must be called
        // before they change from those the model was drawn with.
        gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
        unsigned char rgb[3];
        glReadBuffer(GL_BACK);
        // Window coordinates are truncated to the pixel they fall in. The frame is read from the
        // back buffer, where it was drawn and not yet swapped.
        glReadPixels(static_cast<GLint>(wx), static_cast<GLint>(wy), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }
};

// Each channel may differ by 3 to allow for rounding. The do-while makes the macro a single
// statement, and each argument is evaluated once.
#define EXPECT_PIXEL(actual, expected)                                                         \
    do {                                                                                       \
        const Pixel a_ = (actual), e_ = (expected);                                            \
        EXPECT_TRUE(std::abs(a_.r - e_.r) <= 3 && std::abs(a_.g - e_.g) <= 3 &&                \
                    std::abs(a_.b - e_.b) <= 3)                                                \
            << "got (" << a_.r << ", " << a_.g << ", " << a_.b << "), want (" << e_.r << ", " \
            << e_.g << ", " << e_.b << ")";                                                    \
    } while (0)

// The state a list must leave as it found it.
struct GLSnapshot {
    // Current colour, enables, both matrices, the texture binding and the modelview stack depth
    // are recorded.
    float colour[4];
    bool textured, lighting;
    bool vertexArray, normalArray, colourArray, texCoordArray;
    double model[16], projection[16];
    GLint boundTexture, matrixDepth;

    static GLSnapshot take() {
        GLSnapshot s;
        glGetFloatv(GL_CURRENT_COLOR, s.colour);
        s.textured = glIsEnabled(GL_TEXTURE_2D);
        s.lighting = glIsEnabled(GL_LIGHTING);
        s.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
        s.normalArray = glIsEnabled(GL_NORMAL_ARRAY);
        s.colourArray = glIsEnabled(GL_COLOR_ARRAY);
        s.texCoordArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
        glGetDoublev(GL_MODELVIEW_MATRIX, s.model);
        glGetDoublev(GL_PROJECTION_MATRIX, s.projection);
        // The binding is compared, so a list that binds its own texture must rebind the one it
        // found.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.boundTexture);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.matrixDepth);
        return s;
    }
};

// Every field must match exactly, except the colour, which uses gtest's float tolerance.
void expectSame(const GLSnapshot& a, const GLSnapshot& b) {
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(a.colour[i], b.colour[i]) << "colour " << i;
    EXPECT_EQ(a.textured, b.textured);
    EXPECT_EQ(a.lighting, b.lighting);
    EXPECT_EQ(a.vertexArray, b.vertexArray);
    EXPECT_EQ(a.normalArray, b.normalArray);
    EXPECT_EQ(a.colourArray, b.colourArray);
    EXPECT_EQ(a.texCoordArray, b.texCoordArray);
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(a.model[i], b.model[i]);
        EXPECT_DOUBLE_EQ(a.projection[i], b.projection[i]);
    }
    EXPECT_EQ(a.boundTexture, b.boundTexture);
    EXPECT_EQ(a.matrixDepth, b.matrixDepth);
}

TEST_F(ModelTest, BuildingAndCallingEachListLeavesTheStateAsItWas) {
    // Each list is checked with texturing on and off and with the vertex array in both states, so
    // a list that switches either one and leaves it switched is caught.
    struct Case {
        const char* name;
        unsigned list;
        bool textured;
        bool vertexArray;
    } cases[] = {
        {"fridge, texturing on", 4, true, false},   {"fridge, texturing off", 4, false, true},
        {"door, texturing on", 5, true, true},      {"door, texturing off", 5, false, false},
        {"bulb, texturing on", 8, true, false},     {"bulb, texturing off", 8, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unusual colour, a bound white texture and a translated modelview make any change a
        // list leaves behind show up in the snapshot.
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        if (c.textured) glEnable(GL_TEXTURE_2D); else glDisable(GL_TEXTURE_2D);
        if (c.vertexArray) glEnableClientState(GL_VERTEX_ARRAY); else glDisableClientState(GL_VERTEX_ARRAY);
        glBindTexture(GL_TEXTURE_2D, textures.entry(white).glName);
        glTranslatef(0.1f, 0.2f, -3.0f);
        // Taken before building, so building the list must leave the state alone too, not only
        // calling it.
        const GLSnapshot before = GLSnapshot::take();
        if (c.list == 4) buildFridge();
        if (c.list == 5) buildDoor(white);
        if (c.list == 8) buildBulb();
        ASSERT_TRUE(glIsList(c.list));
        expectSame(before, GLSnapshot::take());
        glCallList(c.list);
        expectSame(before, GLSnapshot::take());
        // glGetError reports any error raised since it was last read, so an error in building or
        // calling fails here.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glDisableClientState(GL_VERTEX_ARRAY);
        // Reset so the next case starts from the identity rather than compounding the translation.
        glLoadIdentity();
    }
    // Restores SetUp's texturing after the cases that turned it off.
    glEnable(GL_TEXTURE_2D);
}

TEST_F(ModelTest, BulbHangsUnderItsSocketAndCord) {
    buildBulb();
    // The camera sits 0.6 in front, level with y = 0.05. The probe points cover sphere, socket and
    // cord, and check that nothing is drawn just outside them.
    gluLookAt(0, 0.05, 0.6, 0, 0.05, 0, 0, 1, 0);
    glColor3ub(10, 20, 30);  // the bulb brings its own colours
    glCallList(8);
    EXPECT_PIXEL(at(0, 0, 0.06f), (Pixel{255, 253, 193}));  // front of the sphere
    EXPECT_PIXEL(at(0, 0.07f, 0.02f), (Pixel{0, 0, 0}));    // socket
    EXPECT_PIXEL(at(0, 0.16f, 0.004f), (Pixel{0, 0, 0}));   // cord
    EXPECT_PIXEL(at(0, 0.3f, 0), BACKGROUND);               // above the cord's end
    EXPECT_PIXEL(at(0.09f, 0, 0), BACKGROUND);              // beside the sphere
    EXPECT_PIXEL(at(0.03f, 0.16f, 0), BACKGROUND);          // beside the cord
}

TEST_F(ModelTest, BulbIsDrawnAtItsPositionOnlyWhenItCanBeSeen) {
    buildBulb();
    CPlayer viewer(0, 0, 3, 0, 0, 0, 0, 1, 0);
    gluLookAt(0, 0, 3, 0, 0, 0, 0, 1, 0);
    viewer.extractFrustum();
    glDisable(GL_DEPTH_TEST);  // only the visibility test can keep a bulb out of the frame
    // Two bulbs either side of the origin. Pixels at their own positions show each draws
    // translated there; the empty origin shows neither draws at the model's origin.
    CLightBulb left(-0.5f, 0, 0, 1), right(0.5f, 0, 0, 1);
    left.draw(&viewer, &textures, nullptr);
    right.draw(&viewer, &textures, nullptr);
    const Pixel bulb = {255, 253, 193};
    EXPECT_PIXEL(at(-0.5f, 0, 0.06f), bulb);
    EXPECT_PIXEL(at(0.5f, 0, 0.06f), bulb);
    EXPECT_PIXEL(at(0, 0, 0), BACKGROUND);

    // Behind a wall that faces the eye, a bulb is not drawn even without depth testing.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Rows are the x, y and z of the four corners: a 4 x 4 square in the plane z = 1, between the
    // eye at z = 3 and the bulb at z = -1.
    float pts[3][4] = {{-2, 2, 2, -2}, {-2, -2, 2, 2}, {1, 1, 1, 1}};
    CWall wall(pts, -1, 1, -1);
    viewer.addOccluder(wall.pts, wall.normal, wall.radius, &wall.center);
    ASSERT_EQ(viewer.occluders.size(), 1u);
    CLightBulb hidden(0, 0, -1, 1);
    hidden.draw(&viewer, &textures, nullptr);
    // -0.94 is the bulb's front, 0.06 before its centre at z = -1, matching the unhidden checks
    // above.
    EXPECT_PIXEL(at(0, 0, -0.94f), BACKGROUND);
    glEnable(GL_DEPTH_TEST);
}

TEST_F(ModelTest, FridgeShowsItsInsideThroughTheOpenFront) {
    buildFridge();
    // Looks down -z from z = 3 at the +z front. The shell reads (215, 0, 0) with the red outer
    // texture and (215, 215, 215) plain, as the failed-texture test shows, so it is drawn in a
    // grey of 215.
    gluLookAt(0, 0.05, 3, 0, 0.05, 0, 0, 1, 0);
    glCallList(4);
    const Pixel inside = {0, 255, 0}, shell = {215, 0, 0}, foot = {128, 128, 128};
    EXPECT_PIXEL(at(0, 0.05f, -0.4f), inside);         // back wall, through the opening
    EXPECT_PIXEL(at(-0.35f, 0.45f, -0.4f), inside);    // near the opening's corners
    EXPECT_PIXEL(at(0.35f, -0.35f, -0.4f), inside);
    EXPECT_PIXEL(at(0, 0.6f, 0.49f), shell);           // front above the opening
    EXPECT_PIXEL(at(0, -0.55f, 0.49f), shell);         // front below it
    EXPECT_PIXEL(at(-0.45f, 0.05f, 0.49f), shell);     // bevelled edge beside it
    EXPECT_PIXEL(at(0.4f, -0.74f, 0.45f), foot);
    EXPECT_PIXEL(at(0, -0.74f, 0.45f), BACKGROUND);    // between the feet
    EXPECT_PIXEL(at(0.6f, 0.05f, 0.49f), BACKGROUND);  // beside the fridge
    EXPECT_PIXEL(at(0, 0.95f, 0.49f), BACKGROUND);     // above it
}

TEST_F(ModelTest, FridgeTurnedByItsAngleOpensTowardsTheTurnedFront) {
    buildFridge();
    gluLookAt(3, 0.05, 0, 0, 0.05, 0, 0, 1, 0);  // looking from +x
    glPushMatrix();
    // The rotation maps +z to +x. With it still on the matrix, at() finds the back-wall point
    // where the turned model put it.
    glRotatef(90.0f, 0, 1, 0);  // front (+z) turned to +x
    glCallList(4);
    EXPECT_PIXEL(at(0, 0.05f, -0.4f), (Pixel{0, 255, 0}));
    glPopMatrix();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // After the pop, the unturned model's +x side is the closed shell, read 0.49 out from the
    // centre.
    glCallList(4);  // unturned, its closed side faces the camera
    EXPECT_PIXEL(at(0.49f, 0.05f, 0), (Pixel{215, 0, 0}));
}

TEST_F(ModelTest, DoorPanelTakesTheColourWhileBarsAndHandlesStayBlack) {
    buildDoor(white);
    gluLookAt(0.5, 1.0, 2.5, 0.5, 1.0, 0, 0, 1, 0);
    // Under GL_MODULATE the white texture makes the panel exactly the current colour. The green
    // channels 255, 50 and 180 all differ, so SCOPED_TRACE(colour.g) names each case.
    const Pixel colours[] = {{255, 255, 255}, {200, 50, 50}, {40, 180, 90}};
    for (const Pixel& colour : colours) {
        SCOPED_TRACE(colour.g);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3ub(colour.r, colour.g, colour.b);
        glCallList(5);
        EXPECT_PIXEL(at(0.5f, 0.5f, 0.02f), colour);          // panel below the window
        EXPECT_PIXEL(at(0.5f, 1.8f, 0.02f), colour);          // above it
        // Bars and the grip read black whatever the current colour, so they do not follow it.
        EXPECT_PIXEL(at(0.35f, 1.35f, 0.01f), (Pixel{0, 0, 0}));  // a bar
        EXPECT_PIXEL(at(0.4f, 1.35f, 0), BACKGROUND);           // between the bars
        EXPECT_PIXEL(at(0.8f, 0.89f, 0.07f), (Pixel{0, 0, 0}));   // front handle's grip
        EXPECT_PIXEL(at(1.1f, 1.0f, 0), BACKGROUND);            // beside the door
    }
}

TEST_F(ModelTest, DoorBackShowsItsHandleAndFrontHandleIsNotSeenThroughIt) {
    buildDoor(white);
    // Seen from z = -2.5, the back handle at z = -0.07 must be black, and the panel at the front
    // handle's height must be white.
    gluLookAt(0.5, 1.0, -2.5, 0.5, 1.0, 0, 0, 1, 0);
    glColor3ub(255, 255, 255);
    glCallList(5);
    EXPECT_PIXEL(at(0.8f, 0.89f, -0.07f), (Pixel{0, 0, 0}));
    EXPECT_PIXEL(at(0.5f, 0.5f, -0.02f), (Pixel{255, 255, 255}));
}

TEST_F(ModelTest, DoorWithoutTextureIsPlainInTheCurrentColour) {
    const int missing = load("missing.tga");
    // Both no texture (-1) and a texture whose file is missing must draw plain.
    for (int texture : {-1, missing}) {
        SCOPED_TRACE(texture);
        buildDoor(texture);
        // gluLookAt multiplies onto the current matrix, so the matrix is reset first; otherwise
        // the second pass would apply the view twice.
        glLoadIdentity();
        gluLookAt(0.5, 1.0, 2.5, 0.5, 1.0, 0, 0, 1, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3ub(90, 60, 30);
        // With black in texture 0, a list that bound texture 0 would turn the door black.
        withPictureInTextureZero([] { glCallList(5); });
        EXPECT_PIXEL(at(0.5f, 0.5f, 0.02f), (Pixel{90, 60, 30}));
        // The list must leave texturing on, as it found it.
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    }
}

TEST_F(ModelTest, FridgeWithTexturesThatFailedToLoadIsPlain) {
    const int missing = load("missing.bmp");
    CFridge prototype;
    // Inner and outer are both the failed texture.
    prototype.buildModel(-1, &textures, missing, missing);
    gluLookAt(0, 0.05, 3, 0, 0.05, 0, 0, 1, 0);
    withPictureInTextureZero([] { glCallList(4); });
    // The plain inside takes SetUp's white. The plain shell's 215 grey is the same factor that
    // turned the red texture into (215, 0, 0).
    EXPECT_PIXEL(at(0, 0.05f, -0.4f), (Pixel{255, 255, 255}));
    EXPECT_PIXEL(at(0, 0.6f, 0.49f), (Pixel{215, 215, 215}));
}

}  // namespace
