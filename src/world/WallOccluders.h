// The wall quads a frame offers as occluders. Walls stand as short quads side by side; a run of
// them in one plane, of one height and edge to edge, hides exactly what the rectangle they
// make together hides, so the run is offered as that one rectangle. Fewer and larger
// occluders cost the culling less per object and hide a sphere on a seam by themselves.
// See-through walls (a texture with alpha) are drawn blended and hide nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "Vector.h"

class CObject;
class CTextureManager;

struct SWallOccluder {
    float pts[3][4];  // corners, pts[axis][corner], in the order of the run's first wall
    float normal[3];
    float radius;
    CVector centre;
};

class CWallOccluders {
public:
    // The occluders of the world's opaque walls, worked out again only when the walls
    // (or the textures that tell which are see-through) are not those of the last call.
    std::vector<SWallOccluder>& of(const std::vector<CObject*>& objects, const CTextureManager& textures);

    // How often the runs were worked out (once per world).
    int builds = 0;

private:
    std::vector<SWallOccluder> occluders;
    uint64_t builtFor = 0;
    bool built = false;

    void build(const std::vector<CObject*>& objects, const CTextureManager& textures);
};
