// A door between levels: opens when its level is solved and the player comes near,
// closes when the player leaves; drawn from display list 5 about its hinge.
#pragma once

#include "DoriZor.h"

// Radius of the sphere about pos that the door is culled with: it encloses the leaf and its
// frame at rest and at every angle of the swing (pos follows the leaf).
const float DOOR_CULL_RADIUS = 1.2f;

class CDoor : public CDoriZor {
public:
    float orientation;   // degrees: 0, 90, 180 or 270, the direction the door is built in
    float openAngle;     // degrees, signed: swing angle of the fully open door
    float texCoordS[4];  // texture-coordinate factors of the door model, corners 0 to 3
    float texCoordT[4];
    bool opening;        // the leaf swings open
    bool closing;        // the leaf swings shut
    float leafAngle;     // degrees: current swing angle
    float zoneX, zoneZ;          // lower x and z bounds of the trigger zone
    float zoneWidth, zoneDepth;  // extent of the trigger zone along x and z
    float halfX, halfZ;  // half extents of the leaf's solid box around pos
    float swingSpeed;    // degrees per animation step, signed like openAngle

    // Prototype for compiling the shared model: kind 5 and the model's texture factors.
    CDoor();
    // A placed door with its hinge at (x, y, z).
    CDoor(float x, float y, float z, float orientation, float openAngle, int texture, int stage);
    ~CDoor() override;

    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    // Besides the solid-box test, starts opening (player in the zone, door unlocked)
    // and closing (player outside the zone, door fully open).
    bool collide(float* eye, float keepDistance) override;
    void print() override;
    // Stops any swing and shuts the leaf, as a loaded save finds every door.
    void shut();
    // The given number of fiftieth-of-a-second steps of the swing, the solid box following.
    void advanceSwingSteps(int steps);
    // Does the leaf, unless fully open, lie across a crate's way from one centre to the other?
    bool blocksPush(const float* from, const float* to) const;

    // Compiles display list 5 (the door model) with the given door texture.
    void buildModel(int doorTexture, CTextureManager* textures);

private:
    void placeShutBox();  // zone, solid box and centre of the shut door
    void placeLeafBox();  // solid box and centre following the swinging leaf
    bool advanceSwing();  // one fiftieth-of-a-second step of the swing; true when the leaf moved
};
