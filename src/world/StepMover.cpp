// CStepMover: cell steps, pushes by steps, bumps, held-key repeat and walks along a path.
#include "StepMover.h"

#include <algorithm>
#include <cmath>

#include "DoriZor.h"
#include "KeyState.h"
#include "Level.h"
#include "LevelPuzzle.h"
#include "Player.h"
#include "Sound.h"

const float CStepMover::STEP_SECONDS = 0.16f;
const float CStepMover::BUMP_SECONDS = 0.12f;
const float CStepMover::REPEAT_DELAY = 0.25f;

namespace {

const float PI = 3.14159265f;
// How far a bump leans towards what stopped it.
const float BUMP_DEPTH = 0.08f;
// A push step ends when the crate has come to rest; this long at most.
const float LONGEST_PUSH_SECONDS = 2.0f;
// The eye counts as where the mover put it within this.
const float SAME_PLACE = 1e-3f;

const char* const STEP_SOUND = "sounds/step.wav";
const char* const BUMP_SOUND = "sounds/button.wav";

float wrapAngle(float angle) {
    while (angle > PI) angle -= 2.0f * PI;
    while (angle < -PI) angle += 2.0f * PI;
    return angle;
}

// Heading (atan2 of view z and view x) of a grid direction.
float headingOf(Direction d) {
    switch (d) {
    case DIR_EAST: return 0.0f;
    case DIR_SOUTH: return PI / 2.0f;
    case DIR_WEST: return PI;
    default: return -PI / 2.0f;
    }
}

Direction directionOfHeading(float heading) {
    const float x = std::cos(heading), z = std::sin(heading);
    if (std::fabs(x) >= std::fabs(z)) return x >= 0.0f ? DIR_EAST : DIR_WEST;
    return z >= 0.0f ? DIR_SOUTH : DIR_NORTH;
}

Direction relative(Direction facing, StepMove move) {
    const int turns[STEP_MOVE_COUNT] = {0, 2, 3, 1};
    return static_cast<Direction>((facing + turns[move]) % 4);
}

bool moveKeyHeld(StepMove move) {
    switch (move) {
    case STEP_FORWARD: return isKeyHeld(HELD_KEY_W) || isKeyHeld(HELD_KEY_UP);
    case STEP_BACK: return isKeyHeld(HELD_KEY_S) || isKeyHeld(HELD_KEY_DOWN);
    case STEP_LEFT: return isKeyHeld(HELD_KEY_A);
    case STEP_RIGHT: return isKeyHeld(HELD_KEY_D);
    default: return false;
    }
}

int cellOfCoordinate(float v) { return static_cast<int>(std::floor(v + 0.001f)); }

// The crate or fridge standing on world cell (x, z), if any.
CObject* occupantOf(const CLevel& level, int x, int z) {
    for (CObject* o : level.objects) {
        if (o->kind != KIND_BOX && o->kind != KIND_FRIDGE) continue;
        if (cellOfCoordinate(o->pos[0]) == x && cellOfCoordinate(o->pos[2]) == z) return o;
    }
    return nullptr;
}

}  // namespace

void CStepMover::cellOf(const CPlayer& player, int& x, int& z) {
    x = cellOfCoordinate(player.eye->x);
    z = cellOfCoordinate(player.eye->z);
}

Direction CStepMover::facing(const CPlayer& player) {
    return directionOfHeading(player.keyTurning ? player.keyTurnTarget : player.heading());
}

void CStepMover::press(StepMove move) {
    if (move < 0 || move >= STEP_MOVE_COUNT) return;
    path.clear();
    heldSince[move] = clock;
    wasHeld[move] = true;
    waiting = true;
    waitingMove = move;
}

bool CStepMover::walkPath(const std::string& letters) {
    std::vector<Direction> steps;
    for (char c : letters) {
        switch (c) {
        case 'n': steps.push_back(DIR_NORTH); break;
        case 'e': steps.push_back(DIR_EAST); break;
        case 's': steps.push_back(DIR_SOUTH); break;
        case 'w': steps.push_back(DIR_WEST); break;
        default: return false;
        }
    }
    waiting = false;
    path = steps;
    return true;
}

int CStepMover::openNeighbour(const CLevel& level, int from, Direction d) const {
    const int x = gridPlace.originX + grid.colOf(from), z = gridPlace.originZ + grid.rowOf(from);
    const int to = gridPlace.cellAt(grid, x + directionDx(d), z + directionDz(d));
    if (to < 0 || !grid.floor[to] || grid.wallBetween(from, d) || (gridPlace.shutDoors[from] & (1u << d))) return -1;
    return occupantOf(level, x + directionDx(d), z + directionDz(d)) ? -1 : to;
}

std::string CStepMover::walkTo(const CLevel& level, const CPlayer& player, int x, int z) {
    if (!currentGrid(level)) return std::string();
    int startX = 0, startZ = 0;
    cellOf(player, startX, startZ);
    if (phase == WALKING || phase == PUSHING) {  // the path starts where this step ends
        startX = cellOfCoordinate(fromX + static_cast<float>(dx));
        startZ = cellOfCoordinate(fromZ + static_cast<float>(dz));
    }
    const int start = gridPlace.cellAt(grid, startX, startZ);
    const int target = gridPlace.cellAt(grid, x, z);
    if (start == target) return std::string();
    if (start < 0 || target < 0 || !grid.floor[target]) {
        playFileSound(BUMP_SOUND);
        return std::string();
    }

    // Breadth first from the start: the first time the target is reached is by a shortest path.
    std::vector<int> cameFrom(grid.floor.size(), -1);
    std::vector<int> queue{start};
    cameFrom[start] = start;
    for (size_t next = 0; next < queue.size() && cameFrom[target] < 0; ++next) {
        const int from = queue[next];
        for (int d = 0; d < 4; ++d) {
            const int to = openNeighbour(level, from, static_cast<Direction>(d));
            if (to < 0 || cameFrom[to] >= 0) continue;
            cameFrom[to] = from;
            queue.push_back(to);
        }
    }
    if (cameFrom[target] < 0) {
        playFileSound(BUMP_SOUND);
        return std::string();
    }
    std::string letters;
    for (int at = target; at != start; at = cameFrom[at]) {
        const int from = cameFrom[at];
        for (int d = 0; d < 4; ++d)
            if (openNeighbour(level, from, static_cast<Direction>(d)) == at) {
                letters.push_back("nesw"[d]);
                break;
            }
    }
    std::reverse(letters.begin(), letters.end());
    walkPath(letters);
    return letters;
}

void CStepMover::stop(CPlayer& player) {
    waiting = false;
    path.clear();
    if (phase == WALKING || phase == PUSHING) placeEye(player, fromX + dx, fromZ + dz);
    if (phase == BUMPING) placeEye(player, fromX, fromZ);
    if (turning) turnTowards(player, endHeading);
    phase = IDLE;
    pushed = nullptr;
}

bool CStepMover::busy() const { return phase != IDLE || waiting || !path.empty(); }

void CStepMover::placeEye(CPlayer& player, float x, float z) {
    const float moveX = x - player.eye->x, moveZ = z - player.eye->z;
    player.eye->x = x;
    player.eye->z = z;
    player.centre->x += moveX;
    player.centre->z += moveZ;
    lastEye[0] = x;
    lastEye[1] = z;
}

// Turns the view to the heading about the eye, keeping its length and its look up or down.
void CStepMover::turnTowards(CPlayer& player, float heading) {
    float length = std::hypot(player.centre->x - player.eye->x, player.centre->z - player.eye->z);
    if (length < 1e-4f) length = 1.0f;
    player.centre->x = player.eye->x + std::cos(heading) * length;
    player.centre->z = player.eye->z + std::sin(heading) * length;
}

StepMove CStepMover::heldMove() const {
    StepMove latest = STEP_MOVE_COUNT;
    for (int m = 0; m < STEP_MOVE_COUNT; ++m)
        if (wasHeld[m] && (latest == STEP_MOVE_COUNT || heldSince[m] >= heldSince[latest]))
            latest = static_cast<StepMove>(m);
    return latest;
}

bool CStepMover::currentGrid(const CLevel& level) {
    std::vector<float> key{static_cast<float>(level.currentLevel), static_cast<float>(level.objects.size())};
    for (const CObject* o : level.objects)
        if (o->kind == KIND_DOOR) key.push_back(o->satisfied ? 1.0f : 0.0f);
    if (key != gridKey) {
        gridKey = key;
        SPuzzleState state;
        grid = CPushPuzzle();
        gridUsable = buildLevelPuzzle(level, level.currentLevel, grid, state, &gridPlace);
    }
    return gridUsable;
}

bool CStepMover::startStep(CLevel& level, CPlayer& player, Direction d, bool mayPush, bool turnToStep, bool bump) {
    int x = 0, z = 0;
    cellOf(player, x, z);
    fromX = static_cast<float>(x) + 0.5f;
    fromZ = static_cast<float>(z) + 0.5f;
    placeEye(player, fromX, fromZ);  // a player put down off a centre (free walking, a save) snaps onto it
    dx = directionDx(d);
    dz = directionDz(d);
    progress = 0.0f;
    turning = false;
    pushed = nullptr;

    const bool usable = currentGrid(level);
    const int from = usable ? gridPlace.cellAt(grid, x, z) : -1;
    const int to = usable ? gridPlace.cellAt(grid, x + dx, z + dz) : -1;
    const bool open = from >= 0 && to >= 0 && grid.floor[to] && !grid.wallBetween(from, d) &&
                      !(gridPlace.shutDoors[from] & (1u << d));
    CObject* occupant = open ? occupantOf(level, x + dx, z + dz) : nullptr;

    if (open && occupant == nullptr) {
        phase = WALKING;
        level.stepCount += 1;
        if (!player.keyTurning) {
            // The view comes onto the step's axis (or the axis faced, for a step to the side).
            startHeading = player.heading();
            endHeading = headingOf(turnToStep ? d : facing(player));
            turning = true;
        }
        playFileSound(STEP_SOUND);
        return true;
    }

    const bool crateAhead = occupant && occupant->kind == KIND_BOX && !occupant->satisfied &&
                            occupant->stage == level.currentLevel && !static_cast<CDoriZor*>(occupant)->moving;
    if (mayPush && crateAhead && d == facing(player)) {
        // A push goes exactly along the axis: a quarter turn under way ends now.
        if (player.keyTurning) player.turnByKeys(10.0f);
        turnTowards(player, headingOf(d));
        if (level.stepPush(occupant, &player)) {
            phase = PUSHING;
            pushed = static_cast<CDoriZor*>(occupant);
            for (int axis = 0; axis < 3; ++axis) crateStart[axis] = pushed->pos[axis];
            pushSeconds = 0.0f;
            return true;
        }
    }
    if (bump) {
        phase = BUMPING;
        playFileSound(BUMP_SOUND);
    }
    return false;
}

void CStepMover::update(CLevel& level, CPlayer& player, float seconds) {
    clock += seconds;
    if (player.overview) return;

    // A key the keyboard shows held that no callback announced is a press too.
    for (int m = 0; m < STEP_MOVE_COUNT; ++m) {
        const bool held = moveKeyHeld(static_cast<StepMove>(m));
        if (held && !wasHeld[m]) press(static_cast<StepMove>(m));
        if (!held) wasHeld[m] = false;
    }

    // An undo, a load or a restart put the player elsewhere: the step under way is over.
    if (phase != IDLE && (std::fabs(player.eye->x - lastEye[0]) > SAME_PLACE ||
                          std::fabs(player.eye->z - lastEye[1]) > SAME_PLACE)) {
        phase = IDLE;
        pushed = nullptr;
    }
    if (player.keyTurning) turning = false;

    if (phase == WALKING) {
        progress += seconds / STEP_SECONDS;
        const float t = progress < 1.0f ? progress : 1.0f;
        placeEye(player, fromX + dx * t, fromZ + dz * t);
        if (turning) turnTowards(player, startHeading + wrapAngle(endHeading - startHeading) * t);
        if (progress >= 1.0f) phase = IDLE;
    } else if (phase == PUSHING) {
        // The eye keeps its cell's distance behind the crate, which moves at the push's pace.
        pushSeconds += seconds;
        const float along = (pushed->pos[0] - crateStart[0]) * dx + (pushed->pos[2] - crateStart[2]) * dz;
        const float t = along < 0.0f ? 0.0f : along > 1.0f ? 1.0f : along;
        const bool done = !pushed->moving || pushSeconds > LONGEST_PUSH_SECONDS;
        placeEye(player, fromX + dx * (done ? 1.0f : t), fromZ + dz * (done ? 1.0f : t));
        if (done) {
            phase = IDLE;
            pushed = nullptr;
        }
    } else if (phase == BUMPING) {
        progress += seconds / BUMP_SECONDS;
        const float lean = progress < 1.0f ? BUMP_DEPTH * std::sin(PI * progress) : 0.0f;
        placeEye(player, fromX + dx * lean, fromZ + dz * lean);
        if (progress >= 1.0f) phase = IDLE;
    }
    if (phase != IDLE) return;

    if (waiting) {
        waiting = false;
        startStep(level, player, relative(facing(player), waitingMove), true, false, true);
    } else if (!path.empty()) {
        const Direction d = path.front();
        path.erase(path.begin());
        if (!startStep(level, player, d, false, true, false)) path.clear();
    } else {
        // A key still held after the delay walks on, a step at a time; against a wall it
        // stands still on its centre, without bumping again and again.
        const StepMove held = heldMove();
        if (held == STEP_MOVE_COUNT || clock - heldSince[held] < REPEAT_DELAY) return;
        startStep(level, player, relative(facing(player), held), true, false, false);
    }
}
