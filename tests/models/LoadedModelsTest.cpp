// The shared models as the level loader builds them: once per load, from the first section
// of their kind.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include "../level/LevelTestSupport.h"

namespace {

using LoadedModelsTest = LevelFolderTest;

unsigned char redAtCentre() {
    unsigned char rgb[3];
    glReadBuffer(GL_BACK);
    glReadPixels(GLContextTest::WIDTH / 2, GLContextTest::HEIGHT / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return rgb[0];
}

TEST_F(LoadedModelsTest, EveryDoorWearsTheTextureOfTheFirstDoorSection) {
    writeTarga(*dir, "textures/wood.tga", 4, 4, 255, 0, 0);
    writeTarga(*dir, "textures/steel.tga", 4, 4, 0, 0, 255);
    writeLevel(1, "door:wood.tga:1\n0 0 0 0 90\nplayer:0:1\n1 1.1 2 1 1.1 1 0 1 0\n");
    writeLevel(2, "door:steel.tga:1\n5 0 0 0 90\n");
    level->newGame();
    ASSERT_EQ(ofKind(KIND_DOOR).size(), 2u);
    EXPECT_EQ(ofKind(KIND_DOOR)[1]->texture, textureIndexOf("textures\\steel.tga"));

    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glColor3ub(255, 255, 255);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gluLookAt(0.5, 0.5, 2.0, 0.5, 0.5, 0, 0, 1, 0);  // the panel below the window
    glCallList(5);
    EXPECT_EQ(redAtCentre(), 255);

    // A second new game builds the model again, from its own first door section.
    writeLevel(1, "door:steel.tga:1\n0 0 0 0 90\nplayer:0:1\n1 1.1 2 1 1.1 1 0 1 0\n");
    level->newGame();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCallList(5);
    EXPECT_EQ(redAtCentre(), 0);
}

}  // namespace
