// Fuzz target: the light-map reading path. The input becomes "lightmaps/0.tga", the light
// map of the first floor tile of a one-room level; a new game loads it as a texture beside
// the level, and a frame of play draws the tile with it (multitexturing and light maps on).
#include <GL/gl.h>

#include <cstdio>

#include "FuzzSupport.h"
#include "Level.h"
#include "Player.h"

namespace {

const char* const WORLD =
    "floor:0:1\n"
    "0 0 0 0 0 4 4 0 4 4 0 0\n"
    "wall:0:1\n"
    "0 0 0 4 0 0 4 2 0 0 2 0\n"
    "player:0:1\n"
    "2 1.1 3 2 1.1 1 0 1 0\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
    openHiddenWindow();
    writeScratchFile("maps/level01.s3d", WORLD);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeScratchFile("lightmaps/0.tga", data, size);
    CLevel level;
    level.newGame();
    CPlayer* player = playerAtStart(level);
    playFrame(level, *player);
    delete player;
    return 0;
}
