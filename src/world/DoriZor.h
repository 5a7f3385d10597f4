// A crate of beer: pushed one unit at a time, drawn from display list 3.
// Fridges, doors and static decoration are built on it.
#pragma once

#include "Object.h"

class CDoriZor : public CObject {
public:
    float angle;      // orientation in degrees; for a fridge the side a crate enters through
    bool moving;      // a push animation runs
    float step[3];    // displacement per frame while moving
    int frame;        // frame counter of the push animation
    float halfWidth;  // half the side of the crate's footprint (collision)
    int target;       // index of the fridge the crate is pushed into, -1 for none
    bool lifted;      // on the way into a fridge: finished rising, now sliding

    CDoriZor();
    CDoriZor(float x, float y, float z, int texture, int stage);
    ~CDoriZor() override;

    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    bool collide(float* eye, float keepDistance) override;
    bool push(CPlayer* player, std::vector<CObject*> objects) override;
    // The push with the eye up to reach from the crate's centre along the axis (a step from
    // the centre of the cell behind reaches one unit).
    bool pushWithin(CPlayer* player, const std::vector<CObject*>& objects, float reach);
    void print() override;
    // One fiftieth-of-a-second step of the push animation (nothing when not moving).
    void advancePush();
    // The given number of push steps, stopping when the crate comes to rest.
    void advancePushSteps(int steps);
    // Where the crate comes to rest: its placement corner once the push under way has ended
    // (the corner itself when it stands still), and whether it then stands in a fridge.
    void restingPlace(float corner[3], bool* inFridge) const;
    // Ends a push where it stands, without moving the crate further (a loaded save places it).
    void stopPush();
    // Compiles display list 3 (the crate with its bottles).
    virtual void buildDisplayList(int crateTexture, int capTexture, int labelTexture,
                                  CTextureManager* textures);
};
