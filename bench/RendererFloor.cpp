// Reference frames drawn with the game's own kind of texture (256 x 256 RGB, mipmapped,
// repeated once per 128 pixels as the floor texture repeats once per world unit).
#include "RendererFloor.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "Multitexture.h"

namespace {

// A picture for the light-mapped layer, uploaded as the game uploads its own: no mipmaps,
// linear both ways (a wall's RGB picture repeating, a light map's RGBA clamped to its edge).
unsigned int plainTexture(int size, GLint storedFormat, GLint wrap)
{
    std::vector<unsigned char> pixels(size * size * 4);
    for (int i = 0; i < size * size; ++i)
        for (int c = 0; c < 4; ++c)
            pixels[i * 4 + c] = static_cast<unsigned char>(c == 3 ? 255 : 90 + (i * (c + 3) * 7) % 150);
    unsigned int name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, storedFormat, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return name;
}

}  // namespace

RendererFloor::RendererFloor(int width, int height)
    : width(width), height(height), texture(0), wallTexture(plainTexture(256, GL_RGB, GL_REPEAT)),
      lightMap(plainTexture(32, GL_RGBA8, GL_CLAMP_TO_EDGE))
{
    const int size = 256;
    std::vector<unsigned char> pixels(size * size * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned char* p = &pixels[(y * size + x) * 3];
            const bool light = ((x / 32) + (y / 32)) % 2 == 0;
            p[0] = static_cast<unsigned char>(light ? 200 : 90 + x % 40);
            p[1] = static_cast<unsigned char>(light ? 180 : 70 + y % 40);
            p[2] = static_cast<unsigned char>(light ? 150 : 60);
        }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, size, size, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
}

RendererFloor::~RendererFloor()
{
    glDeleteTextures(1, &texture);
    glDeleteTextures(1, &wallTexture);
    glDeleteTextures(1, &lightMap);
}

void RendererFloor::emptyFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

// Window pixels as the coordinates, with the caller's matrices and state kept aside.
void RendererFloor::beginWindowSpace()
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

// Gives back what beginWindowSpace kept aside and shows the frame.
void RendererFloor::endWindowSpace()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    glutSwapBuffers();
}

void RendererFloor::twiceFilledFrame()
{
    beginWindowSpace();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor3ub(255, 255, 255);
    const float s = width / 128.0f;
    const float t = height / 128.0f;
    for (int pass = 0; pass < 2; ++pass) {
        // The second layer is shifted by half a repeat so it is not the same picture again.
        const float o = 0.5f * pass;
        glBegin(GL_QUADS);
        glTexCoord2f(o, o);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2f(o + s, o);
        glVertex2f(static_cast<float>(width), 0.0f);
        glTexCoord2f(o + s, o + t);
        glVertex2f(static_cast<float>(width), static_cast<float>(height));
        glTexCoord2f(o, o + t);
        glVertex2f(0.0f, static_cast<float>(height));
        glEnd();
    }

    endWindowSpace();
}

void RendererFloor::lightMappedLayerFrame()
{
    beginWindowSpace();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // As the game's one-pass light-mapped quad: unit 0 replaces with the light map, unit 1
    // modulates the wall's picture in. One light map spans the window, the wall's picture
    // repeats every 128 pixels.
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, lightMap);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, wallTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const float s = width / 128.0f;
    const float t = height / 128.0f;
    const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    glBegin(GL_QUADS);
    for (const auto& c : corners) {
        arb::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, c[0], c[1]);
        arb::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, c[0] * s, c[1] * t);
        glVertex3f(c[0] * width, c[1] * height, 0.0f);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);

    endWindowSpace();
}
