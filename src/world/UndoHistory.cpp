// The history of pushes of the current level.
#include "UndoHistory.h"

// Both lists are cleared, so nothing from an earlier level can be undone or redone once this one
// begins.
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
    // The back of the list is the latest state recorded; back() on an empty vector is undefined,
    // so callers check empty() first.
    SWorldSnapshot latest = steps.back();
    steps.pop_back();
    return latest;
}

SWorldSnapshot CUndoHistory::takeRedo() {
    SWorldSnapshot latest = redoSteps.back();
    redoSteps.pop_back();
    return latest;
}
