// What a save must fit before it is written or read into a world: no save of a finished
// game (its stopped clock and per-level moves are not in the file, and loading it would let
// the same result into the high-score list again), and no level past the world's last.
#include <string>

#include "Level.h"
#include "SavedGame.h"

std::string CLevel::saveRefusal() const {
    if (gameFinished()) return "the game is finished: there is nothing left to save";
    return std::string();
}

bool CLevel::saveFitsWorld(const SavedGame& saved, int worldLevels, std::string* reason) {
    if (!saved.hasLevel || (saved.level >= 1 && saved.level <= worldLevels)) return true;
    std::string problem = "the save is at level " + std::to_string(saved.level) + ", this world has " +
                          std::to_string(worldLevels) + (worldLevels == 1 ? " level" : " levels");
    if (saved.level == worldLevels + 1) problem = "the save is of a finished game";
    if (reason) *reason = problem;
    return false;
}
