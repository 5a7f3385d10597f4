// The pushes of the current level, kept so that the player can take them back one by one,
// and the state of every crate, fridge and door as the level files place them (for a restart).
// A plain value: a display-mode change copies it into the new game.
#pragma once

#include <cstddef>
#include <vector>

#include "WorldSnapshot.h"

class CUndoHistory {
public:
    // Starts the history of a level: nothing to take back yet, moveCount moves and
    // playedSeconds of play before it; countsComplete when the level is played from its start
    // in this game (not from a save), so that its moves and time may count as a best.
    // stepCount is the cells walked before the level.
    void beginLevel(int level, int moveCount, int playedSeconds = 0, bool countsComplete = false,
                    int stepCount = 0);
    int level() const { return currentLevel; }
    int movesBeforeLevel() const { return movesBefore; }
    int stepsBeforeLevel() const { return stepsBefore; }
    int secondsBeforeLevel() const { return secondsBefore; }
    bool levelCountsComplete() const { return complete; }

    // A new push or restart: what was taken back can no longer be redone.
    void record(const SWorldSnapshot& before) {
        steps.push_back(before);
        redoSteps.clear();
    }
    // The state before a redo: undoable again, the rest of the redo list kept.
    void keepForUndo(const SWorldSnapshot& before) { steps.push_back(before); }
    bool empty() const { return steps.empty(); }
    std::size_t size() const { return steps.size(); }
    // The latest state taken back off the history; call only when not empty.
    SWorldSnapshot takeLatest();

    // States taken back by undo, latest last: a redo returns to them.
    void keepForRedo(const SWorldSnapshot& undone) { redoSteps.push_back(undone); }
    bool canRedo() const { return !redoSteps.empty(); }
    // The latest state taken back; call only when canRedo.
    SWorldSnapshot takeRedo();

    // The objects as the level files place them, taken right after the files are loaded.
    SWorldSnapshot filePlacement;

private:
    std::vector<SWorldSnapshot> steps;
    std::vector<SWorldSnapshot> redoSteps;
    int currentLevel = 0;
    int movesBefore = 0;
    int stepsBefore = 0;
    int secondsBefore = 0;
    bool complete = false;
};
