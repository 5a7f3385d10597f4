// The window callbacks that forward to theGame (drawing, and every game event through
// CGame::handleEvent), the exit handler, and the deferred re-creation of the application object.
#pragma once

// Registers the two callback targets for the current window: display and the input door.
void registerGameCallbacks();

// The exit handler: deletes theGame if there is one and leaves it null.
void deleteGameAtExit();

// Marks a stretch of code that runs on behalf of theGame (every callback is one). While one is
// open, recreateGame only records the new display mode; the replacement happens when the
// outermost scope closes, so that the old game is never used after it has been destroyed.
class CGameCallbackScope {
public:
    CGameCallbackScope();
    ~CGameCallbackScope();
    CGameCallbackScope(const CGameCallbackScope&) = delete;
    CGameCallbackScope& operator=(const CGameCallbackScope&) = delete;
};

// True while a re-creation waits for the running callback to return.
bool gameRecreationPending();
