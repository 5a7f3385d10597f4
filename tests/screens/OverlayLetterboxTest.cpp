// The 2D screens keep their 4:3 layout, centred, in a window of any shape.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "GLTestContext.h"
#include "Screen.h"

class OverlayLetterbox : public GLContextTest {};

TEST_F(OverlayLetterbox, LargestCentredFourByThreeAreaAndTheWindowBackAfterwards)
{
    struct Case {
        int width, height;
        int x, y, fitWidth, fitHeight;
    } cases[] = {
        {1024, 768, 0, 0, 1024, 768},  // already 4:3
        {800, 600, 0, 0, 800, 600},
        {1280, 720, 160, 0, 960, 720},  // wide: bars left and right
        {600, 800, 0, 175, 600, 450},   // tall: bars above and below
        {1, 1, 0, 0, 1, 0},             // a minimised window stays harmless
    };
    CScreen screen;
    for (const Case& c : cases) {
        glViewport(0, 0, c.width, c.height);
        screen.beginOverlay();
        GLint inside[4];
        glGetIntegerv(GL_VIEWPORT, inside);
        screen.endOverlay();
        GLint after[4];
        glGetIntegerv(GL_VIEWPORT, after);
        EXPECT_EQ(inside[0], c.x) << c.width << "x" << c.height;
        EXPECT_EQ(inside[1], c.y) << c.width << "x" << c.height;
        EXPECT_EQ(inside[2], c.fitWidth) << c.width << "x" << c.height;
        EXPECT_EQ(inside[3], c.fitHeight) << c.width << "x" << c.height;
        EXPECT_EQ(after[2], c.width) << "the 3D view gets the whole window back";
        EXPECT_EQ(after[3], c.height);
    }
    glViewport(0, 0, WIDTH, HEIGHT);
}
