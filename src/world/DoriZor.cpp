// Crate of beer: construction, the push animation and drawing.
// Collision, the push test and the model live in the objects code.
#include "DoriZor.h"

#include <GL/gl.h>
#include <cstdio>

#include "ModelColour.h"
#include "Player.h"
#include "Sound.h"

CDoriZor::CDoriZor()
    : angle(0.0f), moving(false), step{0.0f, 0.0f, 0.0f}, frame(0), halfWidth(0.95f), target(-1),
      lifted(false) {
    kind = KIND_BOX;
    // The culling sphere about pos encloses the whole model: its bottom corners lie 0.817 away.
    radius = 0.83f;
    radiusSq = radius * radius;
    center = CVector(0.5f, 1.1f, 0.5f);
    pos[0] = 0.5f;
    pos[1] = 0.6f;
    pos[2] = 0.5f;
}

CDoriZor::CDoriZor(float x, float y, float z, int texture, int stage) : CDoriZor() {
    this->texture = texture;
    this->stage = stage;
    pts[0][0] = x;
    pts[1][0] = y;
    pts[2][0] = z;
    pos[0] = x + 0.5f;
    pos[1] = y + 0.6f;
    pos[2] = z + 0.5f;
}

CDoriZor::~CDoriZor() {}

// One step of the push animation. An ordinary push moves the crate 0.1 per step for ten
// steps. A push into a fridge first rises 0.05 per step for ten steps, then slides 0.1
// per step for ten steps, dropping 0.1 in the last one; only then the crate is in place.
// The animation runs whether or not the crate can be seen.
void CDoriZor::advancePush() {
    if (moving) {
        if (frame == 0 && target == -1)
            soundCommand("play pushBox from 0");
        if (target == -1) {
            for (int axis = 0; axis < 3; ++axis) {
                pos[axis] += step[axis];
                pts[axis][0] += step[axis];
            }
        } else if (lifted) {
            pos[0] += step[0];
            pos[2] += step[2];
            pts[0][0] += step[0];
            pts[2][0] += step[2];
            if (frame > 8) {
                pos[1] -= 0.1f;
                pts[1][0] -= 0.1f;
                soundCommand("play inFridge from 0");
            }
        } else {
            pos[1] += step[1];
            pts[1][0] += step[1];
            if (frame > 8) {
                lifted = true;
                frame = -1;
            }
        }
        frame += 1;
        if (frame > 9) {
            moving = false;
            if (target != -1) {
                satisfied = true;
                target = -1;
            }
        }
    }
}

void CDoriZor::advancePushSteps(int steps) {
    for (int i = steps; i > 0 && moving; --i)
        advancePush();
}

// Draws the crate where its push has brought it; the push itself runs in the world's update.
void CDoriZor::draw(CPlayer* viewer, CTextureManager* /*textures*/, float* /*lightPosition*/) {
    if (viewer && viewer->isVisible(pos[0], pos[1], pos[2], radius)) {
        glPushMatrix();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glTranslatef(pts[0][0], pts[1][0] + 0.01f, pts[2][0]);
        glCallList(kind);
        glPopAttrib();
        refreshColourMaterial();
        glPopMatrix();
    }
}

void CDoriZor::print() {
    printf("CDoriZor: (%f,%f,%f)\n", pts[0][0], pts[1][0], pts[2][0]);
}
