// A wall quad: a floor tile standing upright, with a collision quad that reaches
// WALL_END_EXTENSION past each end of the wall.
#pragma once

#include "FloorTile.h"

constexpr float WALL_END_EXTENSION = 0.25f;

class CWall : public CFloorTile {
public:
    float collisionPts[3][4];  // corners lengthened along the wall, indexed like pts

    CWall(const float corners[3][4], int texture, int levelNumber, int lightmapTexture);
    ~CWall() override;

    // Like a floor tile, but seen from both sides while the player's map view is on.
    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    bool collide(float* eye, float keepDistance) override;  // defined with the collision tests
};
