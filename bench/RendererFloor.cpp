// Reference frames drawn with the game's own kind of texture (256 x 256 RGB, mipmapped,
// repeated once per 128 pixels as the floor texture repeats once per world unit).
#include "RendererFloor.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

RendererFloor::RendererFloor(int width, int height) : width(width), height(height), texture(0)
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
}

void RendererFloor::emptyFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

void RendererFloor::twiceFilledFrame()
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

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

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    glutSwapBuffers();
}
