// CLevel::newGameAtLevel: a game from the level list starts at the chosen level with every
// level before it solved, as if the player had just come through their doors.
#include <ctime>
#include <vector>

#include "Clock.h"
#include "DoriZor.h"
#include "Level.h"
#include "UndoHistory.h"

namespace {

// Puts a crate into a fridge the way a finished push leaves it: over the fridge's cell,
// raised 0.4, both marked as taken.
void storeCrate(CObject* crate, CObject* fridge) {
    crate->pts[0][0] = fridge->pos[0] - 0.5f;
    crate->pts[1][0] = crate->pts[1][0] + 0.4f;
    crate->pts[2][0] = fridge->pos[2] - 0.5f;
    crate->pos[0] = crate->pts[0][0] + 0.5f;
    crate->pos[1] = crate->pts[1][0] + 0.6f;
    crate->pos[2] = crate->pts[2][0] + 0.5f;
    crate->satisfied = true;
    fridge->satisfied = true;
}

}  // namespace

void CLevel::newGameAtLevel(int levelNumber) {
    newGame();
    if (levelNumber < 1) levelNumber = 1;
    if (levelNumber > levelCount) levelNumber = levelCount > 0 ? levelCount : 1;
    for (int solved = 1; solved < levelNumber; ++solved) {
        std::vector<CObject*> crates, fridges;
        for (CObject* o : objects) {
            if (o->stage != solved) continue;
            if (o->kind == KIND_BOX) crates.push_back(o);
            if (o->kind == KIND_FRIDGE) fridges.push_back(o);
            if (o->kind == KIND_DOOR) o->satisfied = true;
        }
        // Each crate into a fridge of its level; a crate without a fridge counts as stored.
        for (size_t i = 0; i < crates.size(); ++i) {
            if (i < fridges.size()) storeCrate(crates[i], fridges[i]);
            else crates[i]->satisfied = true;
        }
    }
    currentLevel = levelNumber;
    moveCount = 0;
    stepCount = 0;
    levelStartTime = gameTimeNow();
    startedFromList = true;
    undoHistory->beginLevel(currentLevel, 0, 0, true);
}
