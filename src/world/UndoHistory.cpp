// Taking and putting back snapshots of the world's crates, fridges and doors.
#include "UndoHistory.h"

#include "DoriZor.h"
#include "Level.h"
#include "Player.h"

namespace {

bool isMovableKind(int kind) { return kind == KIND_BOX || kind == KIND_FRIDGE || kind == KIND_DOOR; }

}  // namespace

SWorldSnapshot CUndoHistory::capture(const CLevel& level, const CPlayer* player) {
    SWorldSnapshot s;
    for (size_t i = 0; i < level.objects.size(); ++i) {
        const CObject* o = level.objects[i];
        if (!isMovableKind(o->kind)) continue;
        SWorldSnapshot::SObjectState state;
        state.index = static_cast<int>(i);
        state.satisfied = o->satisfied;
        for (int axis = 0; axis < 3; ++axis) {
            state.corner[axis] = o->pts[axis][0];
            state.pos[axis] = o->pos[axis];
        }
        s.objects.push_back(state);
    }
    if (player) {
        const CVector* eye = player->eye;
        const CVector* centre = player->centre;
        s.eye[0] = eye->x, s.eye[1] = eye->y, s.eye[2] = eye->z;
        s.centre[0] = centre->x, s.centre[1] = centre->y, s.centre[2] = centre->z;
    }
    s.moveCount = level.moveCount;
    s.stepCount = level.stepCount;
    return s;
}

void CUndoHistory::restore(CLevel& level, CPlayer* player, const SWorldSnapshot& snapshot) {
    for (const SWorldSnapshot::SObjectState& state : snapshot.objects) {
        if (state.index < 0 || state.index >= static_cast<int>(level.objects.size())) continue;
        CObject* o = level.objects[state.index];
        if (!isMovableKind(o->kind)) continue;
        o->satisfied = state.satisfied;
        for (int axis = 0; axis < 3; ++axis) {
            o->pts[axis][0] = state.corner[axis];
            o->pos[axis] = state.pos[axis];
        }
        // A crate comes back at rest: a push still sliding is over.
        if (o->kind == KIND_BOX) {
            CDoriZor* crate = static_cast<CDoriZor*>(o);
            crate->moving = false;
            crate->frame = 0;
            crate->target = -1;
            crate->lifted = false;
            crate->step[0] = crate->step[1] = crate->step[2] = 0.0f;
        }
    }
    level.moveCount = snapshot.moveCount;
    level.stepCount = snapshot.stepCount;
    if (player) {
        player->eye->x = snapshot.eye[0], player->eye->y = snapshot.eye[1], player->eye->z = snapshot.eye[2];
        player->centre->x = snapshot.centre[0], player->centre->y = snapshot.centre[1],
        player->centre->z = snapshot.centre[2];
    }
}

void CUndoHistory::beginLevel(int level, int moveCount, int playedSeconds, bool countsComplete, int stepCount) {
    steps.clear();
    redoSteps.clear();
    stepsBefore = stepCount;
    currentLevel = level;
    movesBefore = moveCount;
    secondsBefore = playedSeconds;
    complete = countsComplete;
}

SWorldSnapshot CUndoHistory::takeLatest() {
    SWorldSnapshot latest = steps.back();
    steps.pop_back();
    return latest;
}

SWorldSnapshot CUndoHistory::takeRedo() {
    SWorldSnapshot latest = redoSteps.back();
    redoSteps.pop_back();
    return latest;
}
