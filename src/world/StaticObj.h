// Static decoration: placed by the level file, but neither drawn nor solid.
#pragma once

#include "DoriZor.h"

class CStaticObj : public CDoriZor {
public:
    CStaticObj();
    CStaticObj(float x, float y, float z, int texture, int stage);
    ~CStaticObj() override;

    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    bool collide(float* eye, float keepDistance) override;
    void print() override;
};
