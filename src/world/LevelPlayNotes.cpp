// CLevel's part of the notes of play: what they show is read from the world here.
#include <ctime>

#include "Level.h"
#include "Clock.h"
#include "DeadEndWatch.h"
#include "PlayNotes.h"
#include "SolvedNotice.h"

namespace {
// The key hint stays on the first level for this many seconds of play.
const double HINT_SECONDS = 12.0;
}

bool CLevel::currentLevelIsDeadEnd() {
    if (currentLevel > levelCount) return false;
    return deadEndWatch->check(*this);
}

void CLevel::drawPlayNotes() {
    CPlayNotes::SInPlay play;
    // While a solved room is announced, the counts beside the HUD stay those of that room.
    const bool announcing = levelShownOnHud() != currentLevel && !gameFinished();
    play.levelMoves = announcing ? solvedNotice->room().pushes : levelMoveCount();
    play.levelSteps = announcing && solvedNotice->room().moves >= 0 ? solvedNotice->room().moves : levelStepCount();
    play.showHint = currentLevel == 1 && std::difftime(gameTimeNow(), levelStartTime) < HINT_SECONDS;
    play.deadEnd = currentLevelIsDeadEnd();
    // A hint note speaks of the position it was given for: a push, an undo or a restart ends it.
    if (hintPosition != deadEndWatch->positionNumber()) playNotes->hideHintNote();
    play.finished = gameFinished();
    play.totalSeconds = static_cast<int>(std::difftime(gameTimeNow(), levelStartTime));
    play.totalMoves = moveCount;
    play.movesByLevel = movesByLevel.data();
    play.levelsCounted = static_cast<int>(movesByLevel.size());
    play.totalSteps = stepCount;
    if (stepsByLevel.size() == movesByLevel.size()) play.stepsByLevel = stepsByLevel.data();
    playNotes->drawNotes(play);
}
