// Fridge: construction and drawing. Collision and the model live elsewhere.
#include "Fridge.h"

#include <GL/gl.h>
#include <cstdio>

#include "ModelColour.h"
#include "Player.h"

// Crate defaults apart from the kind, so the prototype keeps the crate's pos, radius and centre;
// only its display-list number differs.
CFridge::CFridge() : CDoriZor(), halfSize(0.7f) {
    kind = KIND_FRIDGE;
}

// Unlike the crate, pos is the lower corner itself, with no half-unit offset, and draw culls about
// it with FRIDGE_CULL_RADIUS rather than this radius of 0.7.
CFridge::CFridge(float x, float y, float z, int texture, float angle, int stage) : CDoriZor(), halfSize(0.7f) {
    kind = KIND_FRIDGE;
    this->texture = texture;
    this->stage = stage;
    pts[0][0] = x;
    pts[1][0] = y;
    pts[2][0] = z;
    normal[0] = normal[1] = normal[2] = 0.0f;
    center = CVector(0.5f, 1.1f, 0.5f);
    radius = 0.7f;
    this->angle = angle;
    pos[0] = x;
    pos[1] = y;
    pos[2] = z;
}

CFridge::~CFridge() {}

void CFridge::draw(CPlayer* viewer, CTextureManager* /*textures*/, float* /*lightPosition*/) {
    if (viewer && viewer->isVisible(pos[0], pos[1], pos[2], FRIDGE_CULL_RADIUS)) {
        glPushMatrix();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        // The translation comes before the rotation, so the model turns by angle about its lower
        // corner; e.g. angle 90 swings it about that corner.
        glTranslatef(pts[0][0], pts[1][0], pts[2][0]);
        glRotatef(angle, 0.0f, 1.0f, 0.0f);
        glCallList(kind);
        // Popping every attribute keeps the model's GL state changes from reaching the objects
        // drawn after it.
        glPopAttrib();
        refreshColourMaterial();
        glPopMatrix();
    }
}

void CFridge::print() {
    printf("CFridge: (%f,%f,%f)\n", pts[0][0], pts[1][0], pts[2][0]);
}
