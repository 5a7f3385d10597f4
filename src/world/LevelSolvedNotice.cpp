// CLevel's part of the solved-room announcement: the counts of the level just solved, read
// from the world before the level changes and before its result becomes the new best.
#include "Level.h"
#include "LevelNotes.h"
#include "Player.h"
#include "Progress.h"
#include "SolvedNotice.h"
#include "UndoHistory.h"

void CLevel::announceSolvedLevel(const CPlayer* player) {
    SSolvedRoom room;
    room.level = currentLevel;
    room.pushes = levelMoveCount();
    const auto best = progress->bests.find(currentLevel);
    if (best != progress->bests.end()) {
        room.bestPushes = best->second.moves;
        room.bestMoves = best->second.steps;
    }
    room.moves = levelStepCount();
    room.countsForBest = undoHistory->levelCountsComplete();
    SLevelNotes notes;
    if (readLevelNotes(currentLevel, notes)) room.fewestPushes = notes.fewestPushes;
    solvedNotice->announce(room, player->eye->x, player->eye->z);
}

int CLevel::levelShownOnHud() const {
    if (gameFinished()) return levelCount;
    if (solvedNotice->showing() && solvedNotice->room().level == currentLevel - 1) return currentLevel - 1;
    return currentLevel;
}
