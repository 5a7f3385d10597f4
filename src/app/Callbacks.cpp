// The window callbacks (drawing and the input door) forwarding to theGame, the exit handler and recreateGame.
#include "Callbacks.h"

#include <cstdio>
#include <memory>
#include <string>

#include "Game.h"
#include "GameCarryOver.h"
#include "Level.h"
#include "Window.h"

namespace {
int callbackDepth = 0;
bool recreationPending = false;
std::string pendingMode;
bool pendingNoGameStarted = false;

// The new game takes over the old one's state in memory: level, moves, played time, camera,
// every crate, fridge and door, and the options; nothing goes through a save file.
void replaceGame(const char* gameModeString, bool noGameStarted)
{
    std::unique_ptr<CGameCarryOver> carried;
    if (theGame)
        carried.reset(new CGameCarryOver(*theGame));
    delete theGame;
    theGame = nullptr;
    // The new window's world is read again from the level files: files changed meanwhile
    // into ones the game cannot read bring the start menu, not the end of the program.
    std::string problem;
    if (!noGameStarted && !CLevel::levelFilesReadable(nullptr, &problem)) {
        std::fprintf(stderr, "display mode: %s; the game in progress cannot be taken over\n", problem.c_str());
        noGameStarted = true;
    }
    theGame = new CGame(gameModeString, noGameStarted);
    if (carried)
        carried->applyTo(*theGame);
    registerGameCallbacks();
}

void displayCallback()
{
    CGameCallbackScope scope;
    if (theGame)
        theGame->display();
}

// The input door's far side: every game event goes to the game through its one entry.
void eventCallback(const SGameEvent& event)
{
    CGameCallbackScope scope;
    // While a replay is watched the player's input goes no further than Escape.
    if (theGame && theGame->replay.takesLiveEvent(*theGame, event))
        theGame->handleEvent(event);
}
}

CGameCallbackScope::CGameCallbackScope()
{
    ++callbackDepth;
}

CGameCallbackScope::~CGameCallbackScope()
{
    --callbackDepth;
    if (callbackDepth == 0 && recreationPending) {
        recreationPending = false;
        std::string mode = pendingMode;
        replaceGame(mode.c_str(), pendingNoGameStarted);
    }
}

bool gameRecreationPending()
{
    return recreationPending;
}

void registerGameCallbacks()
{
    WindowCallbacks callbacks;
    callbacks.display = displayCallback;
    callbacks.event = eventCallback;
    registerWindowCallbacks(callbacks);
}

void deleteGameAtExit()
{
    CGame* game = theGame;
    theGame = nullptr;
    delete game;
}

void recreateGame(const char* gameModeString, bool noGameStarted)
{
    std::string mode = gameModeString ? gameModeString : "";
    if (callbackDepth > 0) {
        // The caller runs inside a member of the game about to be replaced: finish that first.
        recreationPending = true;
        pendingMode = mode;
        pendingNoGameStarted = noGameStarted;
        return;
    }
    replaceGame(mode.c_str(), noGameStarted);
}
