// A walkable floor quad: four corners from the level file, texture and light-map
// coordinates, bounding sphere and plane derived from them, drawn in immediate mode.
#pragma once

#include "Object.h"

class CFloorTile : public CObject {
public:
    float texCoordS[4];   // texture s of corners 0 to 3
    float texCoordT[4];   // texture t of corners 0 to 3
    float spanS;          // s reached at corners 1 and 2
    float spanT;          // t reached at corners 2 and 3
    float lightmapS[4];   // light-map s of corners 0 to 3
    float lightmapT[4];   // light-map t of corners 0 to 3
    int lightmapTexture;  // texture index of the light map, -1 for none

    // Empty tile used by CWall before it fills the fields: kind 1, no texture, no radius.
    CFloorTile();
    // The level number is accepted and not stored: a floor tile belongs to no level.
    CFloorTile(const float corners[3][4], int texture, int levelNumber, int lightmapTexture);
    ~CFloorTile() override;

    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    bool collide(float* eye, float keepDistance) override;  // defined with the collision tests
    void print() override;

protected:
    // Texture and light-map coordinates, centre, radius, plane and push-back from pts,
    // spanS and spanT.
    void deriveFromCorners(int lightmapTexture);
    // The three texturing paths; bothSides keeps back faces (walls in the map view).
    void drawQuad(CPlayer* viewer, CTextureManager* textures, bool bothSides);
};
