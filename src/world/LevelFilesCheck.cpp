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
    std::string problem = file.fault();
    if (problem.empty() && file.levelCount() == 0) problem = "there are no level files";
    if (reason) *reason = problem;
    return problem.empty();
}
