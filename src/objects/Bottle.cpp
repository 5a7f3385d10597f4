// The bottle generator: an octagonal profile of four rings, band normals tilted upward
// above the body, and the draw from client-side arrays.
#include "Bottle.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Octagon directions in (x, z), in the order that makes each band face outward.
const float OCTAGON[8][2] = {{1.0f, 0.0f},   {0.707f, 0.707f},   {0.0f, 1.0f},  {-0.707f, 0.707f},
                             {-1.0f, 0.0f},  {-0.707f, -0.707f}, {0.0f, -1.0f}, {0.707f, -0.707f}};

// The profile: ring radius and height, from the base up.
const float RING_RADIUS[4] = {0.06f, 0.06f, 0.03f, 0.03f};
const float RING_HEIGHT[4] = {0.0f, 0.2f, 0.23f, 0.34f};
// Normals of the bands above the body lean upward: the vertex with y raised by this, normalized.
const float BAND_NORMAL_LIFT[3] = {0.0f, 0.1f, 0.08f};
const float CAP_TOP = 0.35f;
const float CAP_RADIUS = 0.03f;

// Glass colour that tints the label and cap textures.
const uint8_t GLASS[3] = {150, 210, 150};

void setVector(float* out, float x, float y, float z) {
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

}  // namespace

Bottle::Bottle() {
    const float top = RING_HEIGHT[3];
    for (int band = 0; band < BAND_COUNT; ++band) {
        Band& b = bands[band];
        for (int column = 0; column < 9; ++column) {
            const float* direction = OCTAGON[column % 8];
            for (int level = 0; level < 2; ++level) {
                const int ring = band + level;
                const int vertex = 2 * column + level;
                const float radius = RING_RADIUS[ring];
                const float y = RING_HEIGHT[ring];
                setVector(b.vertices[vertex], radius * direction[0], y, radius * direction[1]);
                if (band == 0) {
                    setVector(b.normals[vertex], direction[0], 0.0f, direction[1]);
                } else {
                    float nx = radius * direction[0];
                    float ny = y + BAND_NORMAL_LIFT[band];
                    float nz = radius * direction[1];
                    float length = std::sqrt(nx * nx + ny * ny + nz * nz);
                    setVector(b.normals[vertex], nx / length, ny / length, nz / length);
                }
                // The label wraps once around and runs up the whole bottle.
                b.texCoords[vertex][0] = 0.125f * (float)column;
                b.texCoords[vertex][1] = y / top;
            }
        }
    }
    for (int i = 0; i < BAND_VERTICES; ++i) {
        bandIndices[i] = (uint32_t)i;
        for (int c = 0; c < 3; ++c) colours[i][c] = GLASS[c];
    }

    // The cap: a fan from the centre around the rim, counter-clockwise seen from above.
    setVector(capVertices[0], 0.0f, CAP_TOP, 0.0f);
    capTexCoords[0][0] = 0.5f;
    capTexCoords[0][1] = 0.5f;
    for (int rim = 0; rim < 9; ++rim) {
        const float* direction = OCTAGON[(8 - rim) % 8];
        setVector(capVertices[rim + 1], CAP_RADIUS * direction[0], RING_HEIGHT[3], CAP_RADIUS * direction[1]);
        capTexCoords[rim + 1][0] = (direction[0] + 1.0f) / 2.0f;
        capTexCoords[rim + 1][1] = (direction[1] + 1.0f) / 2.0f;
    }
    for (int i = 0; i < CAP_VERTICES; ++i) {
        setVector(capNormals[i], 0.0f, 1.0f, 0.0f);
        capIndices[i] = (uint32_t)i;
    }
}

Bottle* Bottle::translatedCopy(float x, float y, float z) const {
    Bottle* copy = new Bottle(*this);
    for (Band& band : copy->bands) {
        for (auto& vertex : band.vertices) {
            vertex[0] += x;
            vertex[1] += y;
            vertex[2] += z;
        }
    }
    for (auto& vertex : copy->capVertices) {
        vertex[0] += x;
        vertex[1] += y;
        vertex[2] += z;
    }
    return copy;
}

void Bottle::drawCap(unsigned int capTexture) const {
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours);
    glBindTexture(GL_TEXTURE_2D, capTexture);
    glVertexPointer(3, GL_FLOAT, 0, capVertices);
    glNormalPointer(GL_FLOAT, 0, capNormals);
    glTexCoordPointer(2, GL_FLOAT, 0, capTexCoords);
    glDrawElements(GL_TRIANGLE_FAN, CAP_VERTICES, GL_UNSIGNED_INT, capIndices);
}

void Bottle::drawBands(unsigned int labelTexture) const {
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours);
    glBindTexture(GL_TEXTURE_2D, labelTexture);
    for (const Band& band : bands) {
        glTexCoordPointer(2, GL_FLOAT, 0, band.texCoords);
        glVertexPointer(3, GL_FLOAT, 0, band.vertices);
        glNormalPointer(GL_FLOAT, 0, band.normals);
        glDrawElements(GL_QUAD_STRIP, BAND_VERTICES, GL_UNSIGNED_INT, bandIndices);
    }
}
