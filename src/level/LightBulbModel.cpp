// CLightBulb::buildModel: display list 8, a pale bulb under a black socket and cord.
#include <GL/gl.h>

#include "LightBulb.h"
#include "SolidShapes.h"

void CLightBulb::buildModel() {
    // The cord: an octagonal tube, two vertices per direction, the first direction
    // repeated to close it.
    static const float directions[9][2] = {{0.0f, 1.0f},     {-0.707f, 0.707f}, {-1.0f, 0.0f},
                                           {-0.707f, -0.707f}, {0.0f, -1.0f},     {0.707f, -0.707f},
                                           {1.0f, 0.0f},      {0.707f, 0.707f},  {0.0f, 1.0f}};
    float vertices[18][3];
    unsigned char colours[18][3] = {};
    unsigned int indices[18];
    for (int d = 0; d < 9; ++d) {
        for (int end = 0; end < 2; ++end) {
            float* v = vertices[2 * d + end];
            v[0] = 0.004f * directions[d][0];
            v[1] = end == 0 ? 0.04f : 0.2f;
            v[2] = 0.004f * directions[d][1];
        }
    }
    for (unsigned int i = 0; i < 18; ++i) indices[i] = i;

    // Client-array switches act at once rather than being compiled; keep the caller's.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glNewList(kind, GL_COMPILE);
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_TEXTURE_2D);

    glColor3ub(255, 253, 193);
    drawSolidSphere(0.06, 13, 13);

    glColor3ub(0, 0, 0);
    glTranslatef(0.0f, 0.04f, 0.0f);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    drawSolidCone(0.05, 0.06, 15, 5);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glDrawElements(GL_QUAD_STRIP, 18, GL_UNSIGNED_INT, indices);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);

    // The attribute stack restores colour and texturing. No white is set just before the
    // pop: Mesa lets a colour sent after the last vertex outlive glPopAttrib.
    glPopAttrib();
    glPopMatrix();
    glEndList();
    glPopClientAttrib();
}
