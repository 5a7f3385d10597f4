// CLevel::newGameAtLevel: a game from the level list starts at the chosen level with every
// level before it solved, as if the player had just come through their doors.
#include <ctime>
#include <vector>

#include "Clock.h"
#include "Level.h"
#include "ObjectKind.h"
#include "UndoHistory.h"
#include "WorldSnapshot.h"

namespace {

using SObjectState = SWorldSnapshot::SObjectState;

// Puts a crate into a fridge the way a finished push leaves it: over the fridge's cell,
// raised 0.4, both marked as taken.
void storeCrate(SObjectState& crate, SObjectState& fridge) {
    const float stored[3] = {fridge.pos[0] - 0.5f, crate.corner[1] + 0.4f, fridge.pos[2] - 0.5f};
    crate.placeAt(stored);
    crate.satisfied = true;
    fridge.satisfied = true;
}

}  // namespace

void CLevel::newGameAtLevel(int levelNumber) {
    newGame();
    if (levelNumber < 1) levelNumber = 1;
    if (levelNumber > levelCount) levelNumber = levelCount > 0 ? levelCount : 1;
    SWorldSnapshot world = SWorldSnapshot::capture(*this, nullptr);
    for (int solved = 1; solved < levelNumber; ++solved) {
        std::vector<SObjectState*> crates, fridges;
        for (SObjectState& o : world.objects) {
            if (o.stage != solved) continue;
            if (o.kind == KIND_BOX) crates.push_back(&o);
            if (o.kind == KIND_FRIDGE) fridges.push_back(&o);
            if (o.kind == KIND_DOOR) o.satisfied = true;
        }
        // Each crate into a fridge of its level; a crate without a fridge counts as stored.
        for (size_t i = 0; i < crates.size(); ++i) {
            if (i < fridges.size()) storeCrate(*crates[i], *fridges[i]);
            else crates[i]->satisfied = true;
        }
    }
    world.currentLevel = levelNumber;
    world.moveCount = 0;
    world.stepCount = 0;
    world.startedFromList = true;
    world.restore(*this, nullptr);
    levelStartTime = gameTimeNow();
    undoHistory->beginLevel(currentLevel, 0, 0, true);
}
