// Fuzz target: one level file, read by the game's loader into a fresh world.
#include <cmath>
#include <cstdio>

#include "FuzzSupport.h"
#include "Level.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
    openHiddenWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (mayEndGame(data, size))
        return -1;
    writeScratchFile("maps/level01.s3d", data, size);
    CLevel level;
    level.loadLevels();
    // Whatever the file holds, the player gets a start to stand on.
    for (float value : level.playerStart)
        if (std::isnan(value)) {
            std::fprintf(stderr, "fuzz: the player start was left unread\n");
            __builtin_trap();
        }
    return 0;
}
