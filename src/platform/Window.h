// The game's window and its event callbacks (GLUT underneath).
#pragma once

#include <functional>

#include "GameEvent.h"

// The application's two callback targets: drawing, and the input door. Every key, pointer,
// wheel, focus, view and size change of the window, and every time step, reaches the game as
// an SGameEvent through `event`, and in no other way. A null entry removes that callback
// (GLUT keeps the previous display callback, which it cannot do without).
struct WindowCallbacks {
    void (*display)();
    void (*event)(const SGameEvent& event);
};

// Initialises the window system once per process; later calls (also with null arguments)
// do nothing, so that re-creating the application object is safe.
void initWindowSystem(int* argc, char** argv);

// Sets the display mode for windows made from now on: RGB, double-buffered, with depth.
void initGameDisplayMode();

// Gives the game a window for the display mode "WxH:BPP@HZ" and makes it current, with the
// cursor hidden. A window that is already open outside game mode (an earlier fallback window,
// or a test's hidden window) is reused. When a window was chosen, game mode is left and a
// window of the chosen size is opened. Otherwise game mode is entered when the display can
// enter that mode, and the game's own full-screen window (if one is open) is then closed; when
// it cannot (always under Xvfb), a full-screen window of the desktop's size is opened.
void openGameWindow(const char* gameModeString);

// Whether the display can enter the game mode "WxH:BPP@HZ" (GLUT's answer).
bool isDisplayModePossible(const char* gameModeString);
// For tests: replaces GLUT's answer (a virtual X server never has a mode to offer); null puts
// it back.
void setDisplayModePossibleOverride(std::function<bool(const char*)> answer);

// The display mode in use: the game mode's when one is entered, otherwise the window's size
// and colour bits (refresh 0: a window runs at the desktop's rate, which GLUT does not tell).
struct DisplayMode {
    int width, height, depth, refresh;
};
DisplayMode currentDisplayMode();

// Chooses a window of the given size (true) or the full screen (false) for openGameWindow.
// The full screen is the default.
void chooseWindowMode(bool windowed, int width, int height);
bool windowModeChosen();  // true: a window
// The window size in use: the chosen one, held to the screen once a window was opened.
void chosenWindowSize(int& width, int& height);
// F11: switches the open game window between a window and the full screen. True when done in
// place (the GL context lives on); false when the game sits in GLUT's game mode, which has a
// context of its own: the caller then makes the game anew (openGameWindow opens the window).
bool switchWindowMode();
// The size of the game's window now.
void currentWindowSize(int& width, int& height);

// Registers the callbacks for the current window: the display, and GLUT's keyboard, special,
// mouse, motion, passive motion, reshape and idle callbacks (with the key-up ones) turned into
// game events.
void registerWindowCallbacks(const WindowCallbacks& callbacks);

// Hands an event to the registered door as it is (game controllers, the frame driver).
void deliverEvent(const SGameEvent& event);
// A game key pressed (down) or let go.
void deliverKey(int gameKey, bool down);

// Delivers what the window system would, through the same conversion into game events as
// GLUT's own callbacks: keyboard characters, GLUT special-key codes, GLUT mouse buttons
// (0 to 2, and 3 and 4 for the wheel) with GLUT's button states (0 down, 1 up).
void deliverKeyboard(unsigned char key, bool down);
void deliverSpecial(int key, bool down);
void deliverMouse(int button, int buttonState, int x, int y);
void deliverMotion(int x, int y);
void deliverReshape(int width, int height);
void deliverDisplay();
// The game's idle step: key-ups for walking keys the keyboard shows released, then a time
// step of the counter's seconds since the previous one.
void deliverIdle();
// The window went out of view or back, lost or won the focus: a view and a focus event.
void deliverViewChange(bool inView, bool focused);
// The next time step counts from now (after a pause, or a test's new clock).
void restartTimeSteps();

// Runs the window system's loop. Its idle step, before the game's idle: follows the window's
// view and focus (telling viewChanged), and while the window is out of view draws nothing and
// sleeps; else reads the game controllers and paces frames to the display (swap interval 1
// where the driver has it, and a limiter at the display's rate, 60 Hz when it does not tell).
void runMainLoop();
// One turn of that loop: the window system's events, then the idle step (for tests).
void runMainLoopOnce();
void swapBuffers();
void requestRedisplay();
void hideCursor();
// The arrow pointer in menus, none in play; does nothing when it already shows that.
void showCursor(bool shown);
