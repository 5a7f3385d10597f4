// What a save must fit before it is written or read into a world: no save of a finished
// game (its stopped clock and per-level moves are not in the file, and loading it would let
// the same result into the high-score list again), and no level past the world's last.
#include <cstdio>
#include <string>

#include "Level.h"
#include "SavedGame.h"

std::string CLevel::saveRefusal() const {
    if (gameFinished()) return "the game is finished: there is nothing left to save";
    return std::string();
}

bool CLevel::holdSaveToWorld(SavedGame& saved, int worldLevels, const char* path, std::string* reason) {
    // A world without level files has no levels to hold to.
    if (!saved.hasLevel || worldLevels <= 0 || saved.level <= worldLevels) return true;
    if (saved.level == worldLevels + 1) {
        if (reason) *reason = "the save is of a finished game";
        return false;
    }
    fprintf(stderr, "%s: level %d is past the last level of this world, level %d used\n", path ? path : "save",
            saved.level, worldLevels);
    saved.level = worldLevels;
    return true;
}
