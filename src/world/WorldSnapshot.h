// The movable part of the world at one moment: every crate, fridge and door, the player's view,
// the level being played and the game's counters. Undo, the save game, a display-mode change
// and a game started from the level list all take and put back this one picture, so that what
// a world holds is named in one place.
#pragma once

#include <vector>

class CLevel;
class CPlayer;

// What a snapshot does with pushes and door swings under way.
enum SnapshotMotion {
    MOTION_STOPPED,  // crates held where they stand; door swings are left to the doors (undo)
    MOTION_SETTLED,  // crates where their push ends; everything at rest, doors shut (a save)
    MOTION_KEPT      // every push and swing goes on from where it was (a display change)
};

struct SWorldSnapshot {
    struct SObjectState {
        int index;          // position in CLevel::objects
        int kind;           // KIND_BOX, KIND_FRIDGE or KIND_DOOR
        int stage;          // the level the object belongs to
        bool satisfied;     // crate in a fridge, fridge full, door unlocked
        float corner[3];    // corner 0 (pts[axis][0]), the placement a save game keeps too
        float pos[3];       // centre of a crate or fridge; a door's follows its leaf

        // Sets the placement corner and the centre that goes with it: a crate's centre lies
        // (0.5, 0.6, 0.5) from its corner, a fridge's is its corner; a door's centre is worked
        // out from its hinge when it is put back.
        void placeAt(const float newCorner[3]);
    };
    // A push not yet ended or a door leaf not shut (a door standing open included).
    struct SMotion {
        int index;
        bool moving;        // crate: the push and its animation state
        float step[3];
        int frame;
        int target;
        bool lifted;
        bool opening;       // door: the swing and the leaf's solid box
        bool closing;
        float leafAngle;
        float halfX, halfZ;
    };

    std::vector<SObjectState> objects;  // every crate, fridge and door, in object order
    // MOTION_STOPPED: no motions, doors keep their swing when put back. Otherwise `motions`
    // lists everything under way and whatever it leaves out is put back at rest.
    SnapshotMotion motion = MOTION_STOPPED;
    std::vector<SMotion> motions;
    bool holdsView = false;  // the player's view was taken (a player was given)
    float eye[3] = {0.0f, 0.0f, 0.0f};
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float up[3] = {0.0f, 1.0f, 0.0f};
    int currentLevel = 1;
    int moveCount = 0;  // pushes of the game
    int stepCount = 0;  // cells walked in the game, pushes included
    bool startedFromList = false;  // the game began at a level chosen in the level list

    // The crates, fridges and doors of the world, its level and counters, and the player's
    // view when a player is given.
    static SWorldSnapshot capture(const CLevel& level, const CPlayer* player, SnapshotMotion motion = MOTION_STOPPED);
    // Puts it all back into the world and, when both have one, the player's view. An entry
    // whose object is missing or of another kind in this world is skipped.
    void restore(CLevel& level, CPlayer* player) const;
    // Whether every entry names an object of its kind in this world and no crate, fridge or
    // door of the world is left out: a world built from the same level files.
    bool fits(const CLevel& level) const;
    // The view as nine numbers (eye, look-at point, up), the way a save game writes it.
    void viewInto(float view[9]) const;
    void setView(const float view[9]);
    // The entry of object `index`, or null.
    SObjectState* find(int index);
};
