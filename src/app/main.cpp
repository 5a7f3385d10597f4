// Start-up: the first application object, the exit handler, the callbacks, the main loop.
#include <cstdlib>

#include "Callbacks.h"
#include "Game.h"
#include "Window.h"

int main(int argc, char** argv)
{
    theGame = new CGame(argc, argv);
    std::atexit(deleteGameAtExit);
    registerGameCallbacks();
    runMainLoop();
    return 0;
}
