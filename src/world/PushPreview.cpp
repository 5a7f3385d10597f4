// The push preview: a translucent arrow over the crate that walking forward would push,
// pointing the way it would go, and a frame on the floor of the cell it would move into.
#include "PushPreview.h"

#include <GL/gl.h>

#include "DoriZor.h"
#include "Player.h"
#include "PushRule.h"

namespace {

// The arrow shows once the eye is this close to the crate's centre along the push: the
// player touches the crate at its half width (0.95) and sees the arrow a short step before.
const float PREVIEW_REACH = 1.6f;
// Height of the arrow above the crate's floor: about the tops of the bottles. The arrow is
// drawn over the crate whatever the depth, so the bottles never cut it.
const float ARROW_HEIGHT = 0.7f;

}  // namespace

CObject* previewedPush(const CPlayer& player, const std::vector<CObject*>& objects, float* step) {
    if (player.overview) return nullptr;
    for (CObject* o : objects) {
        if (o->kind != KIND_BOX) continue;
        const CDoriZor* crate = static_cast<const CDoriZor*>(o);
        if (crate->moving || crate->satisfied) continue;
        // The same height band in which the crate stops the eye.
        if (!(crate->pos[1] < player.eye->y && player.eye->y < crate->pos[1] + 1.0f)) continue;
        if (!squarePushStep(player, crate->pos, PREVIEW_REACH, step)) continue;
        int fridgeIndex = -1;
        if (pushPathClear(crate->pos, step, objects, fridgeIndex)) return o;
    }
    return nullptr;
}

void drawPushPreview(const CPlayer& player, const std::vector<CObject*>& objects) {
    float step[3];
    const CObject* crate = previewedPush(player, objects, step);
    if (crate == nullptr) return;

    // Along the push (ax, az) and across it (bx, bz), unit length, from the crate's centre.
    const float ax = step[0] * 10.0f, az = step[2] * 10.0f;
    const float bx = -az, bz = ax;
    const float cx = crate->pos[0], cz = crate->pos[2];
    const float floorY = crate->pos[1] - 0.6f;
    auto vertex = [&](float along, float across, float height) {
        glVertex3f(cx + along * ax + across * bx, floorY + height, cz + along * az + across * bz);
    };

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);  // the marks' colours must not become the next model's material
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glColor4ub(255, 214, 64, 210);  // the warm yellow of the game's labels

    // A frame on the floor of the cell it will move into, hidden by whatever stands before it.
    const float inner = 0.38f, outer = 0.48f, floorLift = 0.02f;
    glBegin(GL_QUAD_STRIP);
    const float corners[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    for (const auto& c : corners) {
        vertex(1.0f + c[0] * outer, c[1] * outer, floorLift);
        vertex(1.0f + c[0] * inner, c[1] * inner, floorLift);
    }
    glEnd();

    // An arrow lying over the crate's bottles, pointing the way it will go.
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_QUADS);
    vertex(-0.45f, -0.1f, ARROW_HEIGHT);
    vertex(0.1f, -0.1f, ARROW_HEIGHT);
    vertex(0.1f, 0.1f, ARROW_HEIGHT);
    vertex(-0.45f, 0.1f, ARROW_HEIGHT);
    glEnd();
    glBegin(GL_TRIANGLES);
    vertex(0.1f, -0.3f, ARROW_HEIGHT);
    vertex(0.5f, 0.0f, ARROW_HEIGHT);
    vertex(0.1f, 0.3f, ARROW_HEIGHT);
    glEnd();
    glPopAttrib();
}
