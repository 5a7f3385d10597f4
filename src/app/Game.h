// The application object: owns the player and the world; update() advances them by a given
// time, display() draws them as they stand.
#pragma once

#include <cstdint>
#include <string>

#include "AnimationSteps.h"
#include "FloorPick.h"
#include "GameEvent.h"
#include "GameReplay.h"
#include "GameState.h"
#include "HintWalk.h"
#include "ScreenTable.h"
#include "StepMover.h"

class CPlayer;
class CLevel;

// Ways out of a run from the in-game menu, carried out once the run's result has been named.
enum LeaveAction { LEAVE_NONE, LEAVE_NEW_GAME, LEAVE_LOAD, LEAVE_LEVELS, LEAVE_EXIT };

class CGame {
public:
    int32_t state;             // GameState
    bool noGameStarted;        // no game started or loaded yet in this CGame
    float frameTime;           // the last update step's length in hundredths of a second
    float timeScale;           // time units per second (100)
    float fps;                 // frame rate shown by the HUD
    int64_t counterFrequency;  // counter ticks per second
    double secondsSinceRateRefresh = 0.0;  // update time since the once-per-second refresh
    CAnimationTimer animationTimer;  // turns update times into 50-per-second animation steps
    float lightPosition[4];
    CPlayer* player;
    float moveSpeed;           // distance units per hundredth of a second
    CLevel* level;
    // Outcome of the last quick save (F8) and quick load (F12): false, with a short reason for
    // the player, when the file could not be written or read (a failed load changes nothing).
    bool quickSaveResult;
    std::string quickSaveReason;
    bool quickLoadResult;
    std::string quickLoadReason;
    bool frameDrawn;           // a frame was drawn since the last update (one update per frame)
    int movesAtLastSave;       // level's moveCount when the game was last started, saved or loaded
    bool outOfView;            // the window is minimised or hidden: nothing is drawn, no time counts
    int64_t outOfViewCount;    // counter when the window went out of view
    bool screenshotWanted;     // F9: the next frame is saved as a picture before it is shown
    CStepMover stepMover;      // step movement (the default; settings "movement")
    CHintWalk hintWalk;        // H: the walk to the next push
    SSceneCamera sceneCamera;  // the camera the world was last drawn with (click to walk)
    int leaveAfterNameEntry = LEAVE_NONE;  // where a run being left goes after its name entry
    bool windowInView = true;  // as the last view event said
    bool windowFocused = true; // as the last focus event said
    CGameReplay replay;        // each level's play recorded; a replay watched

    CGame(int argc, char** argv);
    CGame(const char* gameModeString, bool noGameStarted);
    ~CGame();

    void initGL();
    bool checkExtensions();
    static bool isExtensionSupported(char* list, const char* name);

    // Advances the world by the given seconds: walking by held keys, the step mover, the hint
    // walk, the world's update (collision, pushes, rules), the animations, the autosave after
    // a solved level, the dead-end check and the frame-rate bookkeeping. The only clock read
    // is the played-time one; the same steps from the same world give the same world.
    void update(double seconds);
    // Draws the world and the screens as they stand; changes nothing in the world.
    void display();
    // The one entry of input (GameEvents.cpp): every key, pointer, wheel, focus, view and size
    // change of the window, and every time step, in the order they happened.
    void handleEvent(const SGameEvent& event);
    // What a key does in the current state, through the screen table's row for the state.
    // Key repeats, clicks that choose and wheel notches act through here too.
    void pressKey(GameKey key);
    void reshape(int width, int height);
    // One time step from the window's loop: the step's seconds go to update() once a frame
    // was drawn since the last one.
    void idle(double seconds);
    // The window went out of view or came back, lost or won the focus (GameRest.cpp).
    void viewChanged(bool inView, bool focused);
    // Leaves play for the in-game menu, as Escape does.
    void pausePlay();
    // Click to walk: the floor cell under window pixel (x, y) of the last drawn scene becomes
    // the end of a walk by the shortest free path. Returns the path ("" when nothing walks).
    std::string walkToPointedCell(int x, int y);

private:
    // Pieces of the dispatch (GameEvents.cpp, GameMouse.cpp).
    void enteredState(int previousState);
    void repeatHeldKey();
    PointerMeaning pointerMeaning(int x, int y);
    void pointerMoved(int x, int y);
    void buttonPressed(int button, int x, int y);
    void wheelTurned(int notches);
};

extern CGame* theGame;

// Replaces theGame by a new CGame in the given display mode (called by the options screen);
// the new one goes on with the old one's game, options and camera, kept in memory.
void recreateGame(const char* gameModeString, bool noGameStarted);

// Multitexturing: probed once at start-up, switched by F5 and F6 in play.
extern bool multitextureSupported;
extern bool multitextureEnabled;
extern bool lightmapsEnabled;
