// Step movement: the player walks from cell centre to cell centre of the level's grid, one
// cell per tap of a walking key, and pushes a crate by a forward step into it.
//
// Taps come from the key callbacks (press); a step under way keeps at most one tap for after
// it. A walking key held down repeats after REPEAT_DELAY, one step after another. A walk along
// a path (walkPath) takes cell steps in given directions and never pushes. Everything moves
// in update, which runs once per frame of play.
//
// The player's cell and heading are read from its eye and view whenever a step starts, so an
// undo, a load or a restart that puts the player elsewhere needs nothing from the mover.
#pragma once

#include <string>
#include <vector>

#include "LevelPuzzle.h"
#include "LevelSource.h"

class CLevel;
class CPlayer;
class CDoriZor;

// A walking key's move, relative to the way the player faces.
enum StepMove { STEP_FORWARD, STEP_BACK, STEP_LEFT, STEP_RIGHT, STEP_MOVE_COUNT };

class CStepMover {
public:
    static const float STEP_SECONDS;   // one cell walked
    static const float BUMP_SECONDS;   // a step or push that cannot happen
    static const float REPEAT_DELAY;   // a held key starts repeating after this

    // A tap of a walking key: a step now, or kept for after the step under way (the latest
    // tap wins; there is never more than one waiting). A path being walked is given up.
    void press(StepMove move);
    // Walks along the path, one cell per letter ('n' -z, 'e' +x, 's' +z, 'w' -x, as
    // CPushPuzzle::walkPath writes them), turning to face each step; never pushes. The walk
    // stops at the first cell it cannot enter. False (and nothing queued) for any other letter.
    bool walkPath(const std::string& path);
    // Click to walk: sets off along the shortest path to world cell (x, z) over free floor,
    // never through a wall, a shut door, a crate or a fridge, and never pushing. The path
    // starts where the step under way ends. Empty (and nothing changes) when the cell is no
    // floor or cannot be reached (a bump sound says so), or is where the player stands.
    std::string walkTo(const CLevel& level, const CPlayer& player, int x, int z);
    // Drops the waiting tap and the path; the step under way ends at once on its cell.
    void stop(CPlayer& player);
    // Runs the step under way and starts the next one: the waiting tap, then the path, then a
    // held walking key. seconds is the time since the last call.
    void update(CLevel& level, CPlayer& player, float seconds);

    // A step, bump, waiting tap or path is under way.
    bool busy() const;
    // Steps of a path still to walk (the one under way not counted).
    int pathLeft() const { return static_cast<int>(path.size()); }

    // The world cell the player stands on: x and z of its north-west corner.
    static void cellOf(const CPlayer& player, int& x, int& z);
    // The grid axis the player faces most (a quarter turn under way: the axis it ends on).
    static Direction facing(const CPlayer& player);

private:
    enum Phase { IDLE, WALKING, PUSHING, BUMPING };
    // False when the step cannot be made; bump: then lean towards what stops it, with a sound.
    bool startStep(CLevel& level, CPlayer& player, Direction d, bool mayPush, bool turnToStep, bool bump);
    void placeEye(CPlayer& player, float x, float z);
    void turnTowards(CPlayer& player, float heading);
    StepMove heldMove() const;
    // The grid of the current level, built again only when the level, the world or a door's
    // state has changed (building reads the level file's notes).
    bool currentGrid(const CLevel& level);
    // The cell (grid index) cell `from` leads to in direction d for a walk, -1 if none.
    int openNeighbour(const CLevel& level, int from, Direction d) const;

    Phase phase = IDLE;
    float clock = 0.0f;          // seconds of play seen by this mover
    float progress = 0.0f;       // 0..1 through the step or bump
    float fromX = 0.0f, fromZ = 0.0f;  // centre of the cell the step starts on
    int dx = 0, dz = 0;          // the step's direction
    float startHeading = 0.0f, endHeading = 0.0f;
    bool turning = false;        // the step turns the view onto endHeading
    CDoriZor* pushed = nullptr;  // the crate a push step follows
    float crateStart[3] = {0.0f, 0.0f, 0.0f};
    float pushSeconds = 0.0f;
    float lastEye[2] = {0.0f, 0.0f};  // where this mover put the eye last
    bool waiting = false;
    StepMove waitingMove = STEP_FORWARD;
    std::vector<Direction> path;
    CPushPuzzle grid;
    SLevelGridPlace gridPlace;
    bool gridUsable = false;
    std::vector<float> gridKey;  // level number, object count, then each door's state
    bool wasHeld[STEP_MOVE_COUNT] = {};
    float heldSince[STEP_MOVE_COUNT] = {};
};
