// CLightBulb: placement and drawing of the hanging bulb at a light source.
#include "LightBulb.h"

#include <GL/gl.h>

#include "Player.h"

// The prototype sets no place or level number; it only carries the kind whose display list
// buildModel compiles, with a centre at the origin.
CLightBulb::CLightBulb() {
    kind = KIND_BULB;
    center = CVector(0.0f, 0.0f, 0.0f);
    radius = 0.5f;
}

CLightBulb::CLightBulb(float x, float y, float z, int levelNumber) {
    kind = KIND_BULB;
    stage = levelNumber;
    // Only the first column of pts holds the bulb's place, which draw translates to before calling
    // the shared list.
    pts[0][0] = x;
    pts[1][0] = y;
    pts[2][0] = z;
    center = CVector(x, y, z);
    radius = 0.5f;
}

CLightBulb::~CLightBulb() {}

void CLightBulb::draw(CPlayer* viewer, CTextureManager*, float*) {
    // Culled by the 0.5 bounding radius before any matrix is pushed, so an unseen bulb costs no GL
    // calls.
    if (!viewer->isVisible(center.x, center.y, center.z, radius)) return;
    glPushMatrix();
    glTranslatef(pts[0][0], pts[1][0], pts[2][0]);
    glCallList(kind);
    glPopMatrix();
}
