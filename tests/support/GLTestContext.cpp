// The hidden test window and its per-test projection.
#include "GLTestContext.h"

#include <GL/freeglut.h>

#include "Window.h"

namespace {
// Zero means the window has not been created yet in this process.
int testWindow = 0;
}

void GLContextTest::makeCurrent()
{
    if (testWindow == 0) {
        int argc = 1;
        char name[] = "coldcrates_tests";
        char* argv[] = {name, nullptr};
        initWindowSystem(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
        glutInitWindowSize(WIDTH, HEIGHT);
        glutInitWindowPosition(0, 0);
        testWindow = glutCreateWindow("coldcrates tests");
        // freeglut needs a display callback on a window before it processes its events.
        glutDisplayFunc([] {});
        glutHideWindow();
        // One pass of the event loop lets the creation and hiding take effect.
        glutMainLoopEvent();
    }
    // Every call, not just the first one, resets the viewport and both matrices.
    glutSetWindow(testWindow);
    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, static_cast<double>(WIDTH) / HEIGHT, 0.01, 30.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLContextTest::SetUp()
{
    makeCurrent();
}
