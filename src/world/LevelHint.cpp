// CLevel's hint: what the search knows of the current position, told on the screen.
#include <string>

#include "DeadEndWatch.h"
#include "Level.h"
#include "LevelSelectScreen.h"
#include "PlayNotes.h"

// The watch is checked first, so the hint is about the current position. Out of range of
// 1..levelCount, the default hint comes back and no note is shown.
SPushHint CLevel::showHint() {
    SPushHint hint;
    if (currentLevel < 1 || currentLevel > levelCount) return hint;
    deadEndWatch->check(*this);
    hint = deadEndWatch->hint();
    // Kept so that followDeadEnd and drawPlayNotes hide this note once the position number
    // changes.
    hintPosition = deadEndWatch->positionNumber();
    switch (hint.status) {
    case SPushHint::HINT_PUSH:
        hintedLevel = currentLevel;
        playNotes->showHintNote("Hint: to the next push, then W pushes the crate.",
                                "Solvable in " + std::to_string(hint.pushesLeft) +
                                    (hint.pushesLeft == 1 ? " push" : " pushes") + " from here.");
        break;
    case SPushHint::HINT_DEAD:
        playNotes->showHintNote("No hint: this level can no longer be solved.", CPlayNotes::DEAD_END_LINES[1]);
        break;
    case SPushHint::HINT_SOLVED:
        // A solved position shows no note.
        break;
    case SPushHint::HINT_UNKNOWN:
        // An unknown result while the search is still running asks the player to press again.
        if (deadEndWatch->searching())
            playNotes->showHintNote("Hint: still working out the next push...", "Press H again in a moment.", 3.0);
        else
            playNotes->showHintNote("No hint: this position is too large to work out.",
                                    CPlayNotes::DEAD_END_LINES[1]);
        break;
    }
    return hint;
}

void CLevel::showSolvableIn(CLevelSelectScreen& list) {
    // Both are set to -1 before the range check, so a list shown past the last level keeps no
    // earlier level's count.
    list.currentLevel = -1;
    list.currentPushesLeft = -1;
    if (currentLevel < 1 || currentLevel > levelCount) return;
    list.currentLevel = currentLevel;
    list.currentPushesLeft = deadEndWatch->pushesLeft();
}
