// Taking and putting back the movable part of the world: crates, fridges, doors, the view and
// the counters.
#include "WorldSnapshot.h"

#include "Door.h"
#include "DoriZor.h"
#include "Level.h"
#include "Player.h"

namespace {

bool isMovableKind(int kind) { return kind == KIND_BOX || kind == KIND_FRIDGE || kind == KIND_DOOR; }

// A door counts as shut only when it is neither opening nor closing and its leaf angle is exactly
// zero, so a door standing still but open is a motion to keep.
bool doorIsShut(const CDoor& door) { return !door.opening && !door.closing && door.leafAngle == 0.0f; }

void readVector(const CVector* from, float to[3]) {
    to[0] = from->x, to[1] = from->y, to[2] = from->z;
}

// The push or swing of an object under way, when it has one.
bool motionOf(const CObject* o, int index, SWorldSnapshot::SMotion& motion) {
    // Value-initialised, so the fields that belong to the other kind stay zero.
    motion = SWorldSnapshot::SMotion();
    motion.index = index;
    if (o->kind == KIND_BOX) {
        const CDoriZor* crate = static_cast<const CDoriZor*>(o);
        // A crate at rest gives no entry; on restore a missing entry means the crate is put back
        // at rest.
        if (!crate->moving) return false;
        motion.moving = true;
        for (int axis = 0; axis < 3; ++axis) motion.step[axis] = crate->step[axis];
        motion.frame = crate->frame;
        motion.target = crate->target;
        motion.lifted = crate->lifted;
        return true;
    }
    if (o->kind == KIND_DOOR) {
        const CDoor* door = static_cast<const CDoor*>(o);
        if (doorIsShut(*door)) return false;
        motion.opening = door->opening;
        motion.closing = door->closing;
        motion.leafAngle = door->leafAngle;
        motion.halfX = door->halfX;
        motion.halfZ = door->halfZ;
        return true;
    }
    return false;
}

// Null when the object had nothing under way, which is every object of a snapshot whose motions
// list is empty.
const SWorldSnapshot::SMotion* findMotion(const std::vector<SWorldSnapshot::SMotion>& motions, int index) {
    for (const SWorldSnapshot::SMotion& motion : motions)
        if (motion.index == index) return &motion;
    return nullptr;
}

void restoreCrate(CDoriZor& crate, const SWorldSnapshot::SMotion* motion) {
    // The push is stopped first so that a crate with no entry ends at rest; an entry then
    // overwrites the animation state field by field.
    crate.stopPush();
    if (!motion) return;
    crate.moving = motion->moving;
    for (int axis = 0; axis < 3; ++axis) crate.step[axis] = motion->step[axis];
    crate.frame = motion->frame;
    crate.target = motion->target;
    crate.lifted = motion->lifted;
}

void restoreDoor(CDoor& door, const SWorldSnapshot::SObjectState& state, SnapshotMotion kept,
                 const SWorldSnapshot::SMotion* motion) {
    // The snapshot's mode decides, not the entry: with MOTION_STOPPED there are no entries, so
    // restore never changes a door's swing.
    if (kept == MOTION_STOPPED) {
        // The leaf goes on as it was; a shut door's box is placed again from its hinge.
        if (doorIsShut(door)) door.shut();
        return;
    }
    // Shut first, so a door left out of motions comes back at rest; a restored swing also takes
    // its pos from the snapshot, since restore leaves a door's pos untouched.
    door.shut();
    if (!motion) return;
    door.opening = motion->opening;
    door.closing = motion->closing;
    door.leafAngle = motion->leafAngle;
    door.halfX = motion->halfX;
    door.halfZ = motion->halfZ;
    for (int axis = 0; axis < 3; ++axis) door.pos[axis] = state.pos[axis];
}

}  // namespace

void SWorldSnapshot::SObjectState::placeAt(const float newCorner[3]) {
    for (int axis = 0; axis < 3; ++axis) corner[axis] = newCorner[axis];
    if (kind == KIND_BOX) {
        // Example: corner (2, 0, 3) gives a crate centre (2.5, 0.6, 3.5); a door's pos is left as
        // it is.
        pos[0] = corner[0] + 0.5f;
        pos[1] = corner[1] + 0.6f;
        pos[2] = corner[2] + 0.5f;
    } else if (kind == KIND_FRIDGE) {
        for (int axis = 0; axis < 3; ++axis) pos[axis] = corner[axis];
    }
}

SWorldSnapshot SWorldSnapshot::capture(const CLevel& level, const CPlayer* player, SnapshotMotion motion) {
    SWorldSnapshot s;
    s.motion = motion;
    // Objects are walked in order and only crates, fridges and doors are kept, so entries stay in
    // object order and index is the position in level.objects.
    for (size_t i = 0; i < level.objects.size(); ++i) {
        const CObject* o = level.objects[i];
        if (!isMovableKind(o->kind)) continue;
        SObjectState state;
        state.index = static_cast<int>(i);
        state.kind = o->kind;
        state.stage = o->stage;
        state.satisfied = o->satisfied;
        for (int axis = 0; axis < 3; ++axis) {
            state.corner[axis] = o->pts[axis][0];
            state.pos[axis] = o->pos[axis];
        }
        // restingPlace is handed satisfied too, so the entry holds the corner and the satisfied
        // flag as they will be when the push ends.
        if (motion == MOTION_SETTLED && o->kind == KIND_BOX && static_cast<const CDoriZor*>(o)->moving) {
            // Written where the push under way ends, as a snapshot a moment later would be.
            float resting[3];
            static_cast<const CDoriZor*>(o)->restingPlace(resting, &state.satisfied);
            state.placeAt(resting);
        }
        SMotion under;
        // Motions are gathered only with MOTION_KEPT; the other two modes leave the list empty.
        if (motion == MOTION_KEPT && motionOf(o, state.index, under)) s.motions.push_back(under);
        s.objects.push_back(state);
    }
    if (player) {
        s.holdsView = true;
        readVector(player->eye, s.eye);
        readVector(player->centre, s.centre);
        readVector(player->up, s.up);
    }
    s.currentLevel = level.currentLevel;
    s.moveCount = level.moveCount;
    s.stepCount = level.stepCount;
    s.startedFromList = level.startedFromList;
    return s;
}

void SWorldSnapshot::restore(CLevel& level, CPlayer* player) const {
    for (const SObjectState& state : objects) {
        // Entries with an index outside this world or naming an object of another kind are skipped
        // without a word; fits tells beforehand whether any will be.
        if (state.index < 0 || state.index >= static_cast<int>(level.objects.size())) continue;
        CObject* o = level.objects[state.index];
        if (o->kind != state.kind || !isMovableKind(o->kind)) continue;
        o->satisfied = state.satisfied;
        for (int axis = 0; axis < 3; ++axis) {
            o->pts[axis][0] = state.corner[axis];
            if (o->kind != KIND_DOOR) o->pos[axis] = state.pos[axis];
        }
        const SMotion* under = findMotion(motions, state.index);
        if (o->kind == KIND_BOX) restoreCrate(*static_cast<CDoriZor*>(o), under);
        if (o->kind == KIND_DOOR) restoreDoor(*static_cast<CDoor*>(o), state, motion, under);
    }
    level.currentLevel = currentLevel;
    level.moveCount = moveCount;
    level.stepCount = stepCount;
    level.startedFromList = startedFromList;
    // Level and counters are always put back; the view only when a player is given and the
    // snapshot took one, otherwise the player keeps its own.
    if (player && holdsView) {
        *player->eye = CVector(eye[0], eye[1], eye[2]);
        *player->centre = CVector(centre[0], centre[1], centre[2]);
        *player->up = CVector(up[0], up[1], up[2]);
    }
}

bool SWorldSnapshot::fits(const CLevel& level) const {
    size_t movable = 0;
    for (const CObject* o : level.objects)
        if (isMovableKind(o->kind)) ++movable;
    // Counting first catches a world with more or fewer movable objects than entries; the loop
    // then catches entries that point past the end or at another kind.
    if (movable != objects.size()) return false;
    for (const SObjectState& state : objects)
        if (state.index < 0 || state.index >= static_cast<int>(level.objects.size()) ||
            level.objects[state.index]->kind != state.kind)
            return false;
    return true;
}

SWorldSnapshot::SObjectState* SWorldSnapshot::find(int index) {
    for (SObjectState& state : objects)
        if (state.index == index) return &state;
    return nullptr;
}

// Nine values in the order usableView expects: eye at 0 to 2, look-at point at 3 to 5, up at 6 to
// 8; setView reads the same layout back.
void SWorldSnapshot::viewInto(float view[9]) const {
    for (int i = 0; i < 3; ++i) {
        view[i] = eye[i];
        view[3 + i] = centre[i];
        view[6 + i] = up[i];
    }
}

void SWorldSnapshot::setView(const float view[9]) {
    for (int i = 0; i < 3; ++i) {
        eye[i] = view[i];
        centre[i] = view[3 + i];
        up[i] = view[6 + i];
    }
}
