// The vertex data of the beer crate (without its bottles), in the crate's model space:
// footprint 0.1 to 0.9 in x and z, 0.5 high, walls 0.04 thick, a handle opening in each side.
// Every face is wound counter-clockwise seen from the side its normal points to.
#pragma once

#include <cstdint>

struct CrateMesh {
    static const int QUAD_VERTICES = 4;
    static const int STRIP_VERTICES = 10;   // a frame around an opening, first pair repeated
    static const int LINING_VERTICES = 16;  // four quads lining one handle opening

    struct Quad {
        float vertices[QUAD_VERTICES][3];
        float normals[QUAD_VERTICES][3];
    };
    struct Strip {
        float vertices[STRIP_VERTICES][3];
        float normals[STRIP_VERTICES][3];
        float texCoords[STRIP_VERTICES][2];
    };
    struct Lining {
        float vertices[LINING_VERTICES][3];
        float normals[LINING_VERTICES][3];
    };

    Quad bottom;           // faces down
    Quad innerFloor;       // faces up, at y = 0.1
    Strip innerStrips[5];  // the four inner faces (facing in) and the rim (facing up)
    Lining linings[4];     // the sides of the four handle openings
    Strip panels[4];       // the four outer side panels, textured with the crate texture

    uint32_t quadIndices[QUAD_VERTICES];
    uint32_t stripIndices[STRIP_VERTICES];
    uint32_t liningIndices[LINING_VERTICES];

    CrateMesh();
};
