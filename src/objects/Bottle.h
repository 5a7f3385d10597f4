// One beer bottle mesh: three octagonal bands (body, shoulder, neck) and a cap, drawn from
// client-side arrays. The crate model stands twenty translated copies in each crate.
#pragma once

#include <cstdint>

class Bottle {
public:
    static const int BAND_COUNT = 3;
    static const int BAND_VERTICES = 18;  // 9 columns of a lower and an upper vertex
    static const int CAP_VERTICES = 10;   // centre and 9 rim vertices

    struct Band {
        float vertices[BAND_VERTICES][3];
        float normals[BAND_VERTICES][3];
        float texCoords[BAND_VERTICES][2];
    };

    Band bands[BAND_COUNT];
    uint32_t bandIndices[BAND_VERTICES];
    uint8_t colours[BAND_VERTICES][3];
    float capVertices[CAP_VERTICES][3];
    float capNormals[CAP_VERTICES][3];
    float capTexCoords[CAP_VERTICES][2];
    uint32_t capIndices[CAP_VERTICES];

    // Generates the bottle with its base centred at the origin.
    Bottle();

    // A new bottle (caller deletes it) moved by (x, y, z); everything but the positions is copied.
    Bottle* translatedCopy(float x, float y, float z) const;

    // Draw the cap with the cap texture and the bands with the label texture, apart, so that
    // a model of many bottles can draw every cap under one texture binding and then every
    // label under the other. Both expect the vertex, normal, colour and texture-coordinate
    // arrays enabled and 2D texturing on.
    void drawCap(unsigned int capTexture) const;
    void drawBands(unsigned int labelTexture) const;
};
