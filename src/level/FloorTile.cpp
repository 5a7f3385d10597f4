// CFloorTile: construction from four corners, the three texturing paths, print.
#include "FloorTile.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdio>

#include "Multitexture.h"
#include "Player.h"
#include "TextureManager.h"

CFloorTile::CFloorTile()
    : spanS(0.0f), spanT(0.0f), lightmapTexture(-1) {
    kind = KIND_FLOOR;
    center = CVector(0.0f, 0.0f, 0.0f);
    radius = 0.0f;
    dist = 0.0f;
    for (int k = 0; k < 4; ++k) {
        texCoordS[k] = texCoordT[k] = 0.0f;
        lightmapS[k] = lightmapT[k] = 0.0f;
    }
}

CFloorTile::CFloorTile(const float corners[3][4], int texture, int /*levelNumber*/, int lightmap)
    : CFloorTile() {
    this->texture = texture;
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 4; ++k) pts[axis][k] = corners[axis][k];
    // The texture repeats once per world unit: s along z (corner 0 to 1), t along x.
    spanS = std::fabs(pts[2][0] - pts[2][2]);
    spanT = std::fabs(pts[0][0] - pts[0][2]);
    deriveFromCorners(lightmap);
}

CFloorTile::~CFloorTile() {}

void CFloorTile::deriveFromCorners(int lightmap) {
    const float s[4] = {0.0f, spanS, spanS, 0.0f};
    const float t[4] = {0.0f, 0.0f, spanT, spanT};
    // The light map covers the quad once, inset so that its border texels are not sampled.
    const float ls[4] = {0.01f, 0.99f, 0.99f, 0.01f};
    const float lt[4] = {0.01f, 0.01f, 0.99f, 0.99f};
    for (int k = 0; k < 4; ++k) {
        texCoordS[k] = s[k];
        texCoordT[k] = t[k];
        lightmapS[k] = ls[k];
        lightmapT[k] = lt[k];
    }
    lightmapTexture = lightmap;

    center = CVector((pts[0][0] + pts[0][2]) / 2.0f, (pts[1][0] + pts[1][2]) / 2.0f,
                     (pts[2][0] + pts[2][2]) / 2.0f);
    const float cx = center.x - pts[0][0], cy = center.y - pts[1][0], cz = center.z - pts[2][0];
    radius = std::sqrt(cx * cx + cy * cy + cz * cz);

    const float ax = pts[0][1] - pts[0][0], ay = pts[1][1] - pts[1][0], az = pts[2][1] - pts[2][0];
    const float bx = pts[0][2] - pts[0][0], by = pts[1][2] - pts[1][0], bz = pts[2][2] - pts[2][0];
    float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A quad without area has no plane; its normal stays 0 and the loader drops it.
    if (length > 0.0f) {
        nx /= length;
        ny /= length;
        nz /= length;
    } else {
        nx = ny = nz = 0.0f;
    }
    normal[0] = nx;
    normal[1] = ny;
    normal[2] = nz;
    dist = -(nx * pts[0][0] + ny * pts[1][0] + nz * pts[2][0]);
    pushBack[0] = pushBack[1] = pushBack[2] = 0.0f;
}

void CFloorTile::draw(CPlayer* viewer, CTextureManager* textures, float*) {
    drawQuad(viewer, textures, false);
}

namespace {

void sendVertex(const float pts[3][4], int k) { glVertex3f(pts[0][k], pts[1][k], pts[2][k]); }

// One quad with one set of texture coordinates per corner.
void sendTexturedQuad(const float pts[3][4], const float s[4], const float t[4]) {
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        glTexCoord2f(s[k], t[k]);
        sendVertex(pts, k);
    }
    glEnd();
}

void bindTexture(CTextureManager* textures, int index) {
    glBindTexture(GL_TEXTURE_2D, textures->entry(index).glName);
}

}  // namespace

void CFloorTile::drawQuad(CPlayer* viewer, CTextureManager* textures, bool bothSides) {
    if (!viewer->isVisible(center.x, center.y, center.z, radius)) return;

    // A texture with an alpha channel is blended and seen from both sides; no light map.
    if (texture >= 0 && textures->entry(texture).hasAlpha) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glNormal3f(normal[0], normal[1], normal[2]);
        bindTexture(textures, texture);
        sendTexturedQuad(pts, texCoordS, texCoordT);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        return;
    }

    if (bothSides) glDisable(GL_CULL_FACE);

    // A texture that could not be loaded has no GL name and counts as none, so that
    // whatever GL keeps in texture object 0 never shows.
    const bool textured = texture >= 0 && textures->entry(texture).glName != 0;
    // The light map's picture is read the first time it is wanted (ready() reads it then).
    const bool lightmapWanted = textured && multitextureSupported && lightmapsEnabled && lightmapTexture >= 0;
    const bool lightmapped = lightmapWanted && textures->ready(lightmapTexture).glName != 0;
    if (!textured) {
        // No texture ("0" in the level file): the plain quad, untextured.
        const GLboolean wasTextured = glIsEnabled(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_2D);
        glNormal3f(normal[0], normal[1], normal[2]);
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k) sendVertex(pts, k);
        glEnd();
        if (wasTextured) glEnable(GL_TEXTURE_2D);
    } else if (!lightmapped) {
        glNormal3f(normal[0], normal[1], normal[2]);
        bindTexture(textures, texture);
        sendTexturedQuad(pts, texCoordS, texCoordT);
    } else if (!multitextureEnabled) {
        // Two passes: the light map, then the texture multiplied into it.
        glNormal3f(normal[0], normal[1], normal[2]);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        bindTexture(textures, lightmapTexture);
        sendTexturedQuad(pts, lightmapS, lightmapT);
        glDepthFunc(GL_EQUAL);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        bindTexture(textures, texture);
        sendTexturedQuad(pts, texCoordS, texCoordT);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
    } else {
        // One pass: unit 0 replaces with the light map, unit 1 modulates the texture in.
        arb::glActiveTextureARB(GL_TEXTURE0_ARB);
        bindTexture(textures, lightmapTexture);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        arb::glActiveTextureARB(GL_TEXTURE1_ARB);
        bindTexture(textures, texture);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // The quad replaces what is behind it. Blending by (1, 0) would give the same
        // pixels, but the rasteriser would still read and mix the frame for every one of
        // them; with blending off it only writes.
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            arb::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, lightmapS[k], lightmapT[k]);
            arb::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, texCoordS[k], texCoordT[k]);
            sendVertex(pts, k);
        }
        glEnd();
        glDisable(GL_BLEND);
        arb::glActiveTextureARB(GL_TEXTURE1_ARB);
        glDisable(GL_TEXTURE_2D);
        arb::glActiveTextureARB(GL_TEXTURE0_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }

    if (bothSides) glEnable(GL_CULL_FACE);
}

void CFloorTile::print() {
    printf("%s (texture %d, light map %d):\n", kind == KIND_WALL ? "CWall" : "CFloorTile", texture,
           lightmapTexture);
    for (int k = 0; k < 4; ++k) printf("\t(%f, %f, %f)\n", pts[0][k], pts[1][k], pts[2][k]);
}
