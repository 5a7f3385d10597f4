// A fridge: a crate is pushed into it through its open side; drawn from display list 4.
#pragma once

#include "DoriZor.h"

// Radius of the sphere about pos that the fridge is culled with: it encloses the whole model
// (the cabinet's bevelled corners at its feet and top), whichever way the fridge is turned.
const float FRIDGE_CULL_RADIUS = 1.03f;

class CFridge : public CDoriZor {
public:
    float halfSize;  // half the side of the fridge's square footprint (collision)

    // Prototype for compiling the shared model: the crate's defaults with kind 4.
    CFridge();
    // A placed fridge with its lower corner at (x, y, z), turned by angle degrees about y;
    // the angle also names the side through which a crate can enter.
    CFridge(float x, float y, float z, int texture, float angle, int stage);
    ~CFridge() override;

    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    bool collide(float* eye, float keepDistance) override;
    void print() override;

    // Compiles display list 4 (the fridge model); sectionTexture is not used.
    void buildModel(int sectionTexture, CTextureManager* textures, int innerTexture, int outerTexture);
};
