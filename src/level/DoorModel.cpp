// CDoor::buildModel: display list 5, a door panel about its hinge edge (x = 0) with a
// barred window and a handle on each face.
#include <GL/gl.h>
#include <cmath>
#include <vector>

#include "Door.h"
#include "TextureManager.h"

namespace {

struct Quad {
    float c[4][3];
};

// One face of an axis-aligned box, facing +axis (sign > 0) or -axis, spanning lo..hi on
// the two other axes; corners run counter-clockwise seen from the side it faces.
Quad face(int axis, float sign, float at, const float lo[3], const float hi[3]) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    float us[4], vs[4];
    if (sign > 0) {
        const float a[4] = {lo[u], hi[u], hi[u], lo[u]}, b[4] = {lo[v], lo[v], hi[v], hi[v]};
        for (int k = 0; k < 4; ++k) us[k] = a[k], vs[k] = b[k];
    } else {
        const float a[4] = {hi[u], lo[u], lo[u], hi[u]}, b[4] = {lo[v], lo[v], hi[v], hi[v]};
        for (int k = 0; k < 4; ++k) us[k] = a[k], vs[k] = b[k];
    }
    Quad q;
    for (int k = 0; k < 4; ++k) {
        q.c[k][axis] = at;
        q.c[k][u] = us[k];
        q.c[k][v] = vs[k];
    }
    return q;
}

// The faces of the box lo..hi; axisMask selects the axes (bit 0 x, 1 y, 2 z) whose two
// faces are wanted.
void addBox(std::vector<Quad>& quads, const float lo[3], const float hi[3], int axisMask) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!(axisMask & (1 << axis))) continue;
        quads.push_back(face(axis, 1.0f, hi[axis], lo, hi));
        quads.push_back(face(axis, -1.0f, lo[axis], lo, hi));
    }
}

void sendNormal(const Quad& q) {
    float a[3], b[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = q.c[1][i] - q.c[0][i];
        b[i] = q.c[2][i] - q.c[0][i];
    }
    float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 0.0f)
        for (float& value : n) value /= length;
    glNormal3f(n[0], n[1], n[2]);
}

// The 16 textured quads: both faces around the window, the rim and the window reveal.
std::vector<Quad> panel() {
    std::vector<Quad> quads;
    const float rects[4][4] = {{0.02f, 0.98f, 0.02f, 1.1f},
                               {0.02f, 0.98f, 1.6f, 1.98f},
                               {0.02f, 0.25f, 1.1f, 1.6f},
                               {0.75f, 0.98f, 1.1f, 1.6f}};
    for (int side = 0; side < 2; ++side) {
        for (const auto& r : rects) {
            const float lo[3] = {r[0], r[2], -0.02f}, hi[3] = {r[1], r[3], 0.02f};
            quads.push_back(side == 0 ? face(2, 1.0f, 0.02f, lo, hi) : face(2, -1.0f, -0.02f, lo, hi));
        }
    }
    // The rim faces outwards, the reveal into the window opening.
    const float lo[3] = {0.02f, 0.02f, -0.02f}, hi[3] = {0.98f, 1.98f, 0.02f};
    quads.push_back(face(1, -1.0f, 0.02f, lo, hi));
    quads.push_back(face(1, 1.0f, 1.98f, lo, hi));
    quads.push_back(face(0, -1.0f, 0.02f, lo, hi));
    quads.push_back(face(0, 1.0f, 0.98f, lo, hi));
    const float wlo[3] = {0.25f, 1.1f, -0.02f}, whi[3] = {0.75f, 1.6f, 0.02f};
    quads.push_back(face(1, -1.0f, 1.6f, wlo, whi));
    quads.push_back(face(1, 1.0f, 1.1f, wlo, whi));
    quads.push_back(face(0, 1.0f, 0.25f, wlo, whi));
    quads.push_back(face(0, -1.0f, 0.75f, wlo, whi));
    return quads;
}

// The 36 black quads: four window bars and the two handles.
std::vector<Quad> fittings() {
    std::vector<Quad> quads;
    for (float a : {0.34f, 0.44f, 0.54f, 0.64f}) {
        const float lo[3] = {a, 1.1f, -0.01f}, hi[3] = {a + 0.02f, 1.6f, 0.01f};
        addBox(quads, lo, hi, 1 | 4);
    }
    for (float side : {1.0f, -1.0f}) {
        const float z[4] = {0.01f * side, 0.05f * side, 0.05f * side, 0.07f * side};
        const float stemLo[3] = {0.88f, 0.88f, std::fmin(z[0], z[1])};
        const float stemHi[3] = {0.9f, 0.9f, std::fmax(z[0], z[1])};
        addBox(quads, stemLo, stemHi, 1 | 2);
        const float gripLo[3] = {0.7f, 0.88f, std::fmin(z[2], z[3])};
        const float gripHi[3] = {0.9f, 0.9f, std::fmax(z[2], z[3])};
        addBox(quads, gripLo, gripHi, 1 | 2 | 4);
    }
    return quads;
}

}  // namespace

void CDoor::buildModel(int doorTexture, CTextureManager* textures) {
    const std::vector<Quad> textured = panel();
    const std::vector<Quad> black = fittings();

    glNewList(kind, GL_COMPILE);
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // The panel takes the colour current when the list is called; without a texture
    // ("0" in the level file, or a file that could not be loaded) it is that colour alone.
    if (doorTexture < 0 || textures->entry(doorTexture).glName == 0) {
        glDisable(GL_TEXTURE_2D);
    } else {
        glBindTexture(GL_TEXTURE_2D, textures->entry(doorTexture).glName);
    }
    glBegin(GL_QUADS);
    for (const Quad& q : textured) {
        sendNormal(q);
        const float dx = q.c[1][0] - q.c[0][0], dy = q.c[1][1] - q.c[0][1], dz = q.c[1][2] - q.c[0][2];
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2f(length * texCoordS[k], texCoordT[k]);
            glVertex3fv(q.c[k]);
        }
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glColor3ub(0, 0, 0);
    glBegin(GL_QUADS);
    for (const Quad& q : black) {
        sendNormal(q);
        for (const auto& corner : q.c) glVertex3fv(corner);
    }
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glPopAttrib();
    glPopMatrix();
    glEndList();
}
