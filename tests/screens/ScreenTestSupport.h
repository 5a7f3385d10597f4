// Helpers of the screen tests: a GL fixture in a temporary working folder with a recording
// sound service, solid-colour test textures, pixel reads in overlay coordinates and a
// snapshot of the GL state that screens must leave as they found it.
#pragma once

#include <GL/gl.h>

#include <memory>
#include <string>

#include "GLTestContext.h"
#include "RecordingSound.h"
#include "TempDir.h"
#include "TextureManager.h"

struct Rgb {
    int r, g, b;
};

// Reads the back buffer at a point of the 800x600 overlay space.
Rgb overlayPixel(int x, int y);

// Expects a pixel within a small tolerance of a colour.
::testing::AssertionResult pixelNear(const Rgb& actual, int r, int g, int b, int tolerance = 4);

struct GLStateSnapshot {
    GLboolean blend, depthTest, texture2D, cullFace, lighting;
    GLfloat colour[4];
    GLint textureEnvMode;
    GLint blendSrc, blendDst;
    GLint matrixMode;
    GLfloat projection[16];

    static GLStateSnapshot capture();
};

::testing::AssertionResult sameState(const GLStateSnapshot& before, const GLStateSnapshot& after);
::testing::AssertionResult modelviewIsIdentity();

class ScreenTest : public GLContextTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a solid 4x4 Targa (alpha 0..255 gives a 32-bit file, a negative alpha a 24-bit one)
    // and loads it; returns its index.
    int solidTexture(const std::string& name, int r, int g, int b, int alpha = -1);
    // A 4x4 Targa whose top half (as seen in the picture) is one colour and bottom half another.
    int twoRowTexture(const std::string& name, Rgb top, Rgb bottom);

    // The state a frame of play leaves before the screens draw.
    void sceneState();
    void clearTo(int r, int g, int b);

    std::unique_ptr<TempDir> folder;
    std::unique_ptr<RecordingSoundService> sound;
    std::unique_ptr<CTextureManager> textures;
};
