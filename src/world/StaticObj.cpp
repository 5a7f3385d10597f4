// Static decoration: keeps its place for the level file's sake, but is neither drawn nor solid.
#include "StaticObj.h"

#include <cstdio>

CStaticObj::CStaticObj() : CDoriZor() {
    kind = KIND_STATIC;
}

CStaticObj::CStaticObj(float x, float y, float z, int texture, int stage) : CDoriZor() {
    kind = KIND_STATIC;
    this->texture = texture;
    this->stage = stage;
    pts[0][0] = x;
    pts[1][0] = y;
    pts[2][0] = z;
    normal[0] = normal[1] = normal[2] = 0.0f;
}

CStaticObj::~CStaticObj() {}

void CStaticObj::draw(CPlayer* /*viewer*/, CTextureManager* /*textures*/, float* /*lightPosition*/) {}

void CStaticObj::print() {
    printf("CStaticObj.: (%f,%f,%f)\n", pts[0][0], pts[1][0], pts[2][0]);
}
