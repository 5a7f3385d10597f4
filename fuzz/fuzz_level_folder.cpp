// Fuzz target: a whole "maps" folder. The input is cut at form-feed bytes into the files
// level01.s3d, level02.s3d, ... A new game starts on them and a frame of play runs.
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "Level.h"
#include "Player.h"

namespace {
int filesWritten = 0;

std::string levelPath(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "maps/level%02d.s3d", number);
    return name;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
    openHiddenWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int n = 1; n <= filesWritten; ++n)
        std::remove(levelPath(n).c_str());
    filesWritten = 0;

    size_t start = 0;
    while (start <= size && filesWritten < 99) {
        size_t end = start;
        while (end < size && data[end] != '\f')
            ++end;
        if (mayEndGame(data + start, end - start))
            return -1;
        writeScratchFile(levelPath(++filesWritten), data + start, end - start);
        start = end + 1;
    }

    CLevel level;
    level.newGame();
    if (level.levelCount != filesWritten) {
        std::fprintf(stderr, "fuzz: %d level files written, %d read\n", filesWritten, level.levelCount);
        __builtin_trap();
    }
    CPlayer* player = playerAtStart(level);
    playFrame(level, *player);
    delete player;
    return 0;
}
