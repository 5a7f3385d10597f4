// Base class of every level object, the light bulb and every screen.
#pragma once

#include <vector>

#include "ObjectKind.h"
#include "Vector.h"

class CPlayer;
class CTextureManager;

class CObject {
public:
    float radiusSq;       // radius squared (set by crates and doors only)
    float radius;         // bounding-sphere radius for the visibility test
    CVector center;       // bounding-sphere centre of tiles, walls and bulbs
    float pushBack[3];    // correction written by collide() on a hit
    float pts[3][4];      // corners, pts[axis][corner]; crate-like objects keep their placement in corner 0
    float normal[3];      // plane normal of a quad
    float dist;           // plane offset: normal . p + dist = 0 on the plane
    float pos[3];         // centre of a crate-like object
    int texture;          // texture index, -1 for none
    int kind;             // ObjectKind, also the display-list name
    int stage;            // level number the object belongs to, -1 for none
    bool satisfied;       // crate in fridge, fridge filled, door open

    CObject();
    virtual ~CObject();

    virtual void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition);
    virtual bool collide(float* eye, float keepDistance);
    virtual bool push(CPlayer* player, std::vector<CObject*> objects);
    virtual void print();

    static float absf(float value);
};
