// A cross of two short lines, light with a dark outline so it reads on any floor.
#include "Crosshair.h"

#include <GL/gl.h>

namespace {
const float ARM = 7.0f;  // pixels from the centre to an arm's end

void drawCross(float cx, float cy, float arm) {
    glBegin(GL_LINES);
    glVertex2f(cx - arm, cy);
    glVertex2f(cx + arm, cy);
    glVertex2f(cx, cy - arm);
    glVertex2f(cx, cy + arm);
    glEnd();
}
}  // namespace

void drawCrosshair() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, viewport[2], 0.0, viewport[3], -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    const float cx = viewport[2] / 2.0f, cy = viewport[3] / 2.0f;
    glLineWidth(3.0f);
    glColor3ub(20, 20, 20);
    drawCross(cx, cy, ARM + 1.0f);
    glLineWidth(1.0f);
    glColor3ub(240, 240, 240);
    drawCross(cx, cy, ARM);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
