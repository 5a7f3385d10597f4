// Drawing a crate, fridge or door must not change the colour of lit drawing after it: their
// models colour their parts (black bars, grey feet) inside the attribute stack.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <memory>

#include "Door.h"
#include "DoriZor.h"
#include "Fridge.h"
#include "GLTestContext.h"
#include "Player.h"
#include "TextureManager.h"
#include "WorldTestCamera.h"

namespace {

// Checks that a crate, fridge or door leaves the lit colour state as it found it. The test lights
// a white square 3 units in front of the viewer and reads back the middle pixel. It builds each
// model's shared geometry, draws one object of that kind, and then draws the same square again.
// The square must come back exactly as bright as before.
class ModelColourTest : public GLContextTest {
protected:
    CTextureManager textures;
    // The viewer stands at z = 6 and looks straight down -z with y up, so the view matrix only
    // translates and has no rotation.
    CPlayer viewer{0.0f, 1.1f, 6.0f, 0.0f, 1.1f, -4.0f, 0.0f, 1.0f, 0.0f};

    // A white lit square facing the viewer, read back from the middle of the picture.
    unsigned char litSquareBrightness() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_TEXTURE_2D);
        glColor3ub(255, 255, 255);
        // With no rotation in the view, this +z normal stays +z in eye space and faces the +z
        // directional light set in the test, so the square is lit head-on.
        glNormal3f(0.0f, 0.0f, 1.0f);
        glBegin(GL_QUADS);
        glVertex3f(-1.0f, 0.1f, 3.0f);
        glVertex3f(1.0f, 0.1f, 3.0f);
        glVertex3f(1.0f, 2.1f, 3.0f);
        glVertex3f(-1.0f, 2.1f, 3.0f);
        glEnd();
        unsigned char pixel[3] = {0, 0, 0};
        // Pixel (512, 384) is the centre of the 1024 x 768 viewport that placeCamera sets, and the
        // square covers it.
        glReadPixels(512, 384, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
        // Only green is compared; a colour left behind by a model would show up as a darker
        // channel.
        return pixel[1];
    }
};

struct ModelCase {
    const char* name;
    std::function<void(CTextureManager*)> build;
    std::function<CObject*()> make;
};

TEST_F(ModelColourTest, LitDrawingAfterAModelKeepsItsColour) {
    const ModelCase cases[] = {
        {"crate", [](CTextureManager* t) { CDoriZor().buildDisplayList(-1, -1, -1, t); },
         [] { return new CDoriZor(-0.5f, 0.0f, -0.5f, -1, 1); }},
        {"fridge", [](CTextureManager* t) { CFridge().buildModel(-1, t, -1, -1); },
         [] { return new CFridge(0.0f, 0.79f, 0.0f, -1, 0.0f, 1); }},
        {"door", [](CTextureManager* t) { CDoor().buildModel(-1, t); },
         [] { return new CDoor(-0.5f, 0.0f, 0.0f, 0.0f, 90.0f, -1, 1); }},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the kind's model before an object of it is drawn; the -1 arguments are passed as
        // they stand.
        c.build(&textures);
        placeCamera(viewer);
        // With an identity modelview, the light position is taken in eye coordinates: w = 0 makes
        // it a directional light shining from +z, towards the viewer's side of the scene.
        glPushMatrix();
        glLoadIdentity();
        const GLfloat towardsViewer[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
        glPopMatrix();
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);

        const unsigned char before = litSquareBrightness();
        // Stops this case if the square is not lit bright to begin with; otherwise an equal
        // reading after the draw would prove nothing.
        ASSERT_GT(before, 200);
        std::unique_ptr<CObject> object(c.make());
        object->draw(&viewer, &textures, nullptr);
        // With GL_COLOR_MATERIAL on, any glColor a model left set, such as black for its bars,
        // would recolour the square and change this reading.
        EXPECT_EQ(litSquareBrightness(), before);

        // Turns lighting off again so the next case starts from the same state after its build
        // step.
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
    }
}

}  // namespace
