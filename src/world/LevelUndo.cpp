// CLevel's undo and restart: every accepted push of the current level is recorded with the
// world as it stood before it; U takes the latest one back, R puts the level back as its
// file places it (and is itself recorded, so U undoes a restart).
#include <cmath>
#include <ctime>

#include "Clock.h"
#include "DoriZor.h"
#include "Level.h"
#include "LevelNotes.h"
#include "Player.h"
#include "Progress.h"
#include "SolvedNotice.h"
#include "UndoHistory.h"

namespace {

// How far from the crate's side the player stands after a push is taken back: out of the
// crate's reach, so that the next frame does not push it again at once.
const float STEP_BACK = 0.1f;
// A step pushes a crate whose centre is one cell ahead of the eye, give or take rounding.
const float STEP_REACH = 1.05f;

// Sets down a crate whose push is still sliding, running the rest of its animation at once.
void finishSlide(CDoriZor* crate) {
    for (int frames = 0; crate->moving && frames < 1000; ++frames)
        crate->draw(nullptr, nullptr, nullptr);
}

// The eye and view in the snapshot moved back along the axis from the crate to the eye until
// the eye is just outside the crate's footprint.
void stepBackFrom(const CDoriZor& crate, SWorldSnapshot& s) {
    const float dx = s.eye[0] - crate.pos[0];
    const float dz = s.eye[2] - crate.pos[2];
    const float reach = crate.halfWidth + STEP_BACK;
    float moveX = 0.0f, moveZ = 0.0f;
    if (std::fabs(dz) >= std::fabs(dx)) {
        if (std::fabs(dz) < reach) moveZ = (dz >= 0.0f ? reach : -reach) - dz;
    } else if (std::fabs(dx) < reach) {
        moveX = (dx >= 0.0f ? reach : -reach) - dx;
    }
    s.eye[0] += moveX, s.centre[0] += moveX;
    s.eye[2] += moveZ, s.centre[2] += moveZ;
}

}  // namespace

namespace {
int playedSeconds(time_t levelStartTime) {
    return static_cast<int>(std::difftime(gameTimeNow(), levelStartTime));
}
}  // namespace

void CLevel::resetHistory(bool filesJustLoaded) {
    hintedLevel = 0;
    if (filesJustLoaded) undoHistory->filePlacement = SWorldSnapshot::capture(*this, nullptr);
    movesByLevel.clear();
    stepsByLevel.clear();
    finishSeconds = -1;
    solvedNotice->hide();
    // After the level files the level is played from its start; after a save it is not.
    undoHistory->beginLevel(currentLevel, moveCount, playedSeconds(levelStartTime), filesJustLoaded, stepCount);
}

void CLevel::followLevel() {
    // After the last level the clock stands still.
    if (finishSeconds >= 0 && gameFinished()) levelStartTime = gameTimeNow() - finishSeconds;
    const int previous = undoHistory->level();
    if (previous == currentLevel) return;
    if (currentLevel == previous + 1 && previous >= 1) {
        if (static_cast<int>(movesByLevel.size()) < previous) movesByLevel.resize(previous, 0);
        movesByLevel[previous - 1] = moveCount - undoHistory->movesBeforeLevel();
        if (static_cast<int>(stepsByLevel.size()) < previous) stepsByLevel.resize(previous, 0);
        stepsByLevel[previous - 1] = stepCount - undoHistory->stepsBeforeLevel();
        if (gameFinished()) finishSeconds = playedSeconds(levelStartTime);
    }
    // The level before was solved: its moves and time may be a best, and the next level is open.
    if (currentLevel == previous + 1 && undoHistory->levelCountsComplete() && previous >= 1) {
        progress->noteHints(previous, moveCount - undoHistory->movesBeforeLevel(), hintedLevel == previous);
        progress->levelSolved(previous, moveCount - undoHistory->movesBeforeLevel(),
                              playedSeconds(levelStartTime) - undoHistory->secondsBeforeLevel(), levelCount,
                              stepCount - undoHistory->stepsBeforeLevel());
        progress->write();
    }
    undoHistory->beginLevel(currentLevel, moveCount, playedSeconds(levelStartTime), currentLevel == previous + 1,
                            stepCount);
}

int CLevel::levelMoveCount() const {
    const int moves = moveCount - undoHistory->movesBeforeLevel();
    return moves > 0 ? moves : 0;
}

int CLevel::levelStepCount() const {
    const int steps = stepCount - undoHistory->stepsBeforeLevel();
    return steps > 0 ? steps : 0;
}

bool CLevel::pushRecorded(CObject* object, CPlayer* player) {
    if (!object->push(player, objects)) return false;
    CDoriZor* crate = static_cast<CDoriZor*>(object);
    followLevel();
    // A crate still sliding from an earlier push is set down, so that every recorded state
    // has its crates at rest.
    for (CObject* o : objects)
        if (o != object && o->kind == KIND_BOX) finishSlide(static_cast<CDoriZor*>(o));

    // The push has only set the crate going: it still stands where it stood, but the fridge
    // it goes into is already taken.
    SWorldSnapshot before = SWorldSnapshot::capture(*this, player);
    if (crate->target >= 0)
        for (SWorldSnapshot::SObjectState& state : before.objects)
            if (state.index == crate->target) state.satisfied = false;
    stepBackFrom(*crate, before);
    undoHistory->record(before);
    return true;
}

bool CLevel::stepPush(CObject* object, CPlayer* player) {
    if (object == nullptr || object->kind != KIND_BOX || player == nullptr) return false;
    CDoriZor* crate = static_cast<CDoriZor*>(object);
    followLevel();
    for (CObject* o : objects)
        if (o != object && o->kind == KIND_BOX) finishSlide(static_cast<CDoriZor*>(o));
    // The eye stands on the centre of the cell behind the crate: the state before the push is
    // exactly the one an undo comes back to.
    SWorldSnapshot before = SWorldSnapshot::capture(*this, player);
    const bool wasForward = player->walkedForward;
    player->walkedForward = true;  // a forward step is the deliberate push
    const bool pushed = crate->pushWithin(player, objects, STEP_REACH);
    player->walkedForward = wasForward;
    if (!pushed) return false;
    undoHistory->record(before);
    moveCount += 1;
    stepCount += 1;
    return true;
}

bool CLevel::undoPush(CPlayer* player) {
    followLevel();
    if (undoHistory->empty()) return false;
    for (CObject* o : objects)
        if (o->kind == KIND_BOX) finishSlide(static_cast<CDoriZor*>(o));
    undoHistory->keepForRedo(SWorldSnapshot::capture(*this, player));
    undoHistory->takeLatest().restore(*this, player);
    return true;
}

bool CLevel::redoPush(CPlayer* player) {
    followLevel();
    if (!undoHistory->canRedo()) return false;
    for (CObject* o : objects)
        if (o->kind == KIND_BOX) finishSlide(static_cast<CDoriZor*>(o));
    undoHistory->keepForUndo(SWorldSnapshot::capture(*this, player));
    undoHistory->takeRedo().restore(*this, player);
    return true;
}

void CLevel::restartLevel(CPlayer* player) {
    followLevel();
    if (currentLevel > levelCount) return;  // the game is over: no level to restart
    const SWorldSnapshot now = SWorldSnapshot::capture(*this, player);
    SWorldSnapshot start = now;
    const SWorldSnapshot& file = undoHistory->filePlacement;
    for (SWorldSnapshot::SObjectState& state : start.objects) {
        if (state.stage != currentLevel) continue;
        for (const SWorldSnapshot::SObjectState& placed : file.objects)
            if (placed.index == state.index) state = placed;
    }
    start.moveCount = undoHistory->movesBeforeLevel();
    start.stepCount = undoHistory->stepsBeforeLevel();

    // A level file without an entrance note gives no start: the player then stays put.
    float view[9];
    if (levelStartView(currentLevel, view)) {
        for (int i = 0; i < 3; ++i) {
            start.eye[i] = view[i];
            start.centre[i] = view[3 + i];
        }
    }

    undoHistory->record(now);
    start.restore(*this, player);
}

bool CLevel::levelStartView(int levelNumber, float view[9]) const {
    // The first level starts where its player record says; a later one at its entrance,
    // looking into the room (south), with the first level's eye height and downward look.
    for (int i = 0; i < 9; ++i) view[i] = playerStart[i];
    SLevelNotes notes;
    if (levelNumber > 1 && readLevelNotes(levelNumber, notes) && notes.hasStart) {
        float reach = std::hypot(playerStart[3] - playerStart[0], playerStart[5] - playerStart[2]);
        if (reach < 0.5f) reach = 3.0f;
        view[0] = notes.startX;
        view[2] = notes.startZ;
        view[3] = notes.startX;
        view[5] = notes.startZ + reach;
        return true;
    }
    return levelNumber <= 1;
}
