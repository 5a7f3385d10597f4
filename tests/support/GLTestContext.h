// GLContextTest: a gtest fixture base class that gives each test a current GL context.
//
// One hidden 1024x768 GLUT window (RGB, double-buffered, with depth) is created per process,
// the first time a test needs it (run the test program under Xvfb). Before each test the
// window is made current, the viewport covers it, the projection is gluPerspective(60, 4:3,
// 0.01, 30) as the game's reshape sets it, and the modelview matrix is the identity.
// Other GL state is left as the previous test left it.
#pragma once

#include <gtest/gtest.h>

class GLContextTest : public ::testing::Test {
protected:
    void SetUp() override;

public:
    static const int WIDTH = 1024;
    static const int HEIGHT = 768;
    // Creates the window if needed and makes it current; usable outside a fixture too.
    static void makeCurrent();
};
