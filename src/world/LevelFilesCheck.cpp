// CLevel::levelFilesReadable: the level files read through before a running game is
// replaced by a new world, so that files changed meanwhile never end the game.
#include "Level.h"
#include "LevelFileReader.h"

bool CLevel::levelFilesReadable(int* levelCount, std::string* reason) {
    CLevelFileReader file;
    CLevelSectionHeader header;
    while (file.nextHeader(header)) {
    }
    if (levelCount) *levelCount = file.levelCount();
    if (reason) *reason = file.fault();
    return file.fault().empty();
}
