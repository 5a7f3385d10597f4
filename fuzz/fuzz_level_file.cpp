// Fuzz target: one level file. A new game starts on it as the start menu starts one, the
// player stands at its start, and a frame of play runs.
#include <cmath>
#include <cstdio>

#include "FuzzSupport.h"
#include "Level.h"
#include "Player.h"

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
    level.newGame();
    // Whatever the file holds, the player gets a start to stand on.
    for (float value : level.playerStart)
        if (std::isnan(value)) {
            std::fprintf(stderr, "fuzz: the player start was left unread\n");
            __builtin_trap();
        }
    CPlayer* player = playerAtStart(level);
    playFrame(level, *player);
    delete player;
    return 0;
}
