// Free GLUT callbacks forwarding to theGame, the exit handler and recreateGame.
#include "Callbacks.h"

#include <cstdio>
#include <memory>
#include <string>

#include "Game.h"
#include "GameCarryOver.h"
#include "Level.h"
#include "ReplayInput.h"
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

// Input reaches the game through tap(): a replay being watched keeps the player's input from
// it, and the play of a level is recorded as it goes.
template <typename Handle>
void tap(const SGameEvent& event, Handle handle)
{
    CGame& game = *theGame;
    if (!game.replay.takesLiveEvent(game, event))
        return;
    game.replay.beforeEvent(game);
    const int stateBefore = game.state;
    handle(game);
    game.replay.afterEvent(game, event, stateBefore);
}

void displayCallback()
{
    CGameCallbackScope scope;
    if (!theGame)
        return;
    if (theGame->replay.watching()) {
        theGame->replay.watchFrame(*theGame);
        return;
    }
    tap(theGame->replay.frameStep(), [](CGame& game) { game.display(); });
}

void reshapeCallback(int width, int height)
{
    CGameCallbackScope scope;
    if (theGame)
        theGame->reshape(width, height);
}

void keyboardCallback(unsigned char key, int x, int y)
{
    CGameCallbackScope scope;
    if (theGame)
        tap(keyboardEvent(key, true), [&](CGame& game) { game.keyboard(key, x, y); });
}

void specialCallback(int key, int x, int y)
{
    CGameCallbackScope scope;
    if (theGame)
        tap(specialKeyEvent(key, true), [&](CGame& game) { game.special(key, x, y); });
}

void mouseCallback(int button, int buttonState, int x, int y)
{
    CGameCallbackScope scope;
    if (theGame)
        tap(buttonEvent(button, buttonState, x, y),
            [&](CGame& game) { game.mouse(button, buttonState, x, y); });
}

void motionCallback(int x, int y)
{
    CGameCallbackScope scope;
    if (theGame)
        tap(pointerEvent(x, y), [&](CGame& game) { game.motion(x, y); });
}

// While a replay is watched its own time steps move the player.
void idleCallback()
{
    CGameCallbackScope scope;
    if (!theGame)
        return;
    if (theGame->replay.watching())
        requestRedisplay();
    else
        theGame->idle();
}

void viewChangedCallback(bool inView, bool focused)
{
    CGameCallbackScope scope;
    // A replay being watched goes on whatever the window's focus.
    if (theGame && !theGame->replay.watching())
        theGame->viewChanged(inView, focused);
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
    callbacks.reshape = reshapeCallback;
    callbacks.keyboard = keyboardCallback;
    callbacks.special = specialCallback;
    callbacks.mouse = mouseCallback;
    callbacks.motion = motionCallback;
    callbacks.idle = idleCallback;
    callbacks.viewChanged = viewChangedCallback;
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
