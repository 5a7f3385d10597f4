// The hanging bulb shown at every light source, drawn from display list 8.
#pragma once

#include "Object.h"

class CLightBulb : public CObject {
public:
    // Prototype for compiling the shared model: position 0, kind 8.
    CLightBulb();
    // A bulb centred at (x, y, z) with a bounding radius of 0.5.
    CLightBulb(float x, float y, float z, int levelNumber);
    ~CLightBulb() override;

    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;

    // Compiles display list 8: bulb sphere, black socket cone and cord.
    void buildModel();
};
