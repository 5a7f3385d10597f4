// The beer crate's display list: its textured side panels, twenty bottles and the green crate,
// drawn from client-side arrays into display list 3.
#include <GL/gl.h>

#include "Bottle.h"
#include "CrateMesh.h"
#include "DoriZor.h"
#include "TextureManager.h"

namespace {

// Where the bottles stand (base centre in crate space); not an exact grid on purpose.
const float BOTTLE_ROWS[5] = {0.22f, 0.36f, 0.50f, 0.64f, 0.78f};
const float BOTTLE_COLUMNS[5][4] = {{0.24f, 0.40f, 0.59f, 0.77f},
                                    {0.25f, 0.40f, 0.60f, 0.75f},
                                    {0.23f, 0.42f, 0.59f, 0.78f},
                                    {0.25f, 0.41f, 0.61f, 0.76f},
                                    {0.24f, 0.40f, 0.59f, 0.77f}};
const float BOTTLE_BASE = 0.1f;  // the inner floor
const int BOTTLE_COUNT = 20;

unsigned int glNameOf(const CTextureManager* textures, int index) {
    if (textures == nullptr || index < 0) return 0;
    return textures->entry(index).glName;
}

void drawQuad(const CrateMesh::Quad& quad, const uint32_t* indices) {
    glVertexPointer(3, GL_FLOAT, 0, quad.vertices);
    glNormalPointer(GL_FLOAT, 0, quad.normals);
    glDrawElements(GL_QUADS, CrateMesh::QUAD_VERTICES, GL_UNSIGNED_INT, indices);
}

void drawStrip(const CrateMesh::Strip& strip, const uint32_t* indices, bool textured) {
    glVertexPointer(3, GL_FLOAT, 0, strip.vertices);
    glNormalPointer(GL_FLOAT, 0, strip.normals);
    if (textured) glTexCoordPointer(2, GL_FLOAT, 0, strip.texCoords);
    glDrawElements(GL_QUAD_STRIP, CrateMesh::STRIP_VERTICES, GL_UNSIGNED_INT, indices);
}

}  // namespace

void CDoriZor::buildDisplayList(int crateTexture, int capTexture, int labelTexture, CTextureManager* textures) {
    CrateMesh crate;
    GLubyte green[CrateMesh::LINING_VERTICES][3];
    GLubyte white[CrateMesh::LINING_VERTICES][3];
    for (int i = 0; i < CrateMesh::LINING_VERTICES; ++i) {
        green[i][0] = 2;
        green[i][1] = 75;
        green[i][2] = 44;
        white[i][0] = white[i][1] = white[i][2] = 255;
    }

    Bottle* generated = new Bottle;
    Bottle* bottles[BOTTLE_COUNT];
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            bottles[row * 4 + column] =
                generated->translatedCopy(BOTTLE_COLUMNS[row][column], BOTTLE_BASE, BOTTLE_ROWS[row]);
        }
    }
    delete generated;

    // Array pointers and switches are client state, used while compiling and not recorded in
    // the list; keep the caller's as they were.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);

    glNewList(kind, GL_COMPILE);
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);

    // What is seen from outside comes first, so that the depth test spares the shading of the
    // inside parts it hides: the printed outer panels, then the bottles (every cap under one
    // texture binding, then every label under the other, which also lets GL join them into
    // few draws), then the plain green plastic.
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, glNameOf(textures, crateTexture));
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, white);
    for (const CrateMesh::Strip& panel : crate.panels) drawStrip(panel, crate.stripIndices, true);

    const unsigned int capName = glNameOf(textures, capTexture);
    const unsigned int labelName = glNameOf(textures, labelTexture);
    for (Bottle* bottle : bottles) bottle->drawCap(capName);
    for (Bottle* bottle : bottles) bottle->drawBands(labelName);

    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, green);
    drawQuad(crate.bottom, crate.quadIndices);
    drawQuad(crate.innerFloor, crate.quadIndices);
    for (const CrateMesh::Strip& strip : crate.innerStrips) drawStrip(strip, crate.stripIndices, false);
    for (const CrateMesh::Lining& lining : crate.linings) {
        glVertexPointer(3, GL_FLOAT, 0, lining.vertices);
        glNormalPointer(GL_FLOAT, 0, lining.normals);
        glDrawElements(GL_QUADS, CrateMesh::LINING_VERTICES, GL_UNSIGNED_INT, crate.liningIndices);
    }

    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glPopAttrib();
    glPopMatrix();
    glEndList();

    glPopClientAttrib();

    for (Bottle* bottle : bottles) delete bottle;
}
