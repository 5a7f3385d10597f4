// GLUT window set-up with the game-mode fallback, and the callback trampolines.
#include "Window.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <ctime>

#include "FramePacer.h"
#include "GameControllers.h"
#include "WindowInput.h"
#include "WindowWatch.h"

namespace {
WindowCallbacks registered = {};
int fallbackWindow = 0;
std::function<bool(const char*)> modePossibleOverride;
bool windowed = false;
int windowWidth = 1024;
int windowHeight = 768;

// A remembered or asked-for window larger than the screen would cost its whole frame buffer
// for nothing (16384 x 16384 is a gigabyte): it is held to the screen.
void holdWindowToScreen()
{
    const int screenWidth = glutGet(GLUT_SCREEN_WIDTH), screenHeight = glutGet(GLUT_SCREEN_HEIGHT);
    if (screenWidth <= 0 || screenHeight <= 0 || (windowWidth <= screenWidth && windowHeight <= screenHeight))
        return;
    std::fprintf(stderr, "coldcrates: a %dx%d window does not fit the %dx%d screen; it is held to the screen\n",
                 windowWidth, windowHeight, screenWidth, screenHeight);
    if (windowWidth > screenWidth)
        windowWidth = screenWidth;
    if (windowHeight > screenHeight)
        windowHeight = screenHeight;
}

// A window of the chosen size, switched to the full screen unless a window was chosen. The
// full-screen window starts at the chosen size too: leaving the full screen gives that back.
int openPlainWindow()
{
    if (!windowed)
        glutInitWindowPosition(0, 0);  // a window keeps the place GLUT chose (or -geometry gave)
    holdWindowToScreen();
    glutInitWindowSize(windowWidth, windowHeight);
    int window = glutCreateWindow("Cold Crates");
    if (!windowed)
        glutFullScreen();
    return window;
}

// Frame pacing and rest, for the window the pacer was set up for.
CFramePacer pacer;
int pacedWindow = 0;
WindowView view;
// How often a hidden game looks for news of its window: its only work meanwhile.
const double RESTING_WAKE_SECONDS = 0.1;

double monotonicSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void sleepSeconds(double seconds)
{
    if (seconds <= 0.0)
        return;
    timespec pause;
    pause.tv_sec = static_cast<time_t>(seconds);
    pause.tv_nsec = static_cast<long>((seconds - static_cast<double>(pause.tv_sec)) * 1e9);
    nanosleep(&pause, nullptr);
}

// A new window (or context) asks for the swap interval again and learns the display's rate.
// When the driver took the swap interval the limiter runs a little faster than the display,
// so it only steps in where the swap does not wait.
void setUpPacing()
{
    pacedWindow = glutGetWindow();
    const bool swapWaits = requestSwapInterval();
    double rate = displayRefreshRate();
    if (rate < 20.0 || rate > 500.0)
        rate = 60.0;
    pacer = CFramePacer(swapWaits ? rate * 1.05 : rate);
}

void pacedIdle()
{
    if (watchWindowView(view))
        deliverViewChange(view.inView, view.focused);
    if (!view.inView) {
        // Nothing is drawn while nothing can be seen: wait for the window to come back. The
        // time out of view is no time step: the first step back counts from then.
        pacer.restart();
        waitForWindowNews(RESTING_WAKE_SECONDS);
        restartTimeSteps();
        return;
    }
    pollGameControllers();
    if (glutGetWindow() != pacedWindow)
        setUpPacing();
    sleepSeconds(pacer.waitBeforeFrame(monotonicSeconds()));
    deliverIdle();
}
}

void initWindowSystem(int* argc, char** argv)
{
    if (glutGet(GLUT_INIT_STATE))
        return;
    int fallbackCount = 1;
    char name[] = "coldcrates";
    char* fallbackArgs[] = {name, nullptr};
    if (!argc || !argv || *argc < 1) {
        argc = &fallbackCount;
        argv = fallbackArgs;
    }
    glutInit(argc, argv);
    // Leaving the main loop (window closed) ends the program through exit(), so that the
    // exit handler runs.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
}

void initGameDisplayMode()
{
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
}

bool isDisplayModePossible(const char* gameModeString)
{
    const char* mode = gameModeString ? gameModeString : "";
    if (modePossibleOverride)
        return modePossibleOverride(mode);
    glutGameModeString(mode);
    return glutGameModeGet(GLUT_GAME_MODE_POSSIBLE) != 0;
}

void setDisplayModePossibleOverride(std::function<bool(const char*)> answer)
{
    modePossibleOverride = std::move(answer);
}

DisplayMode currentDisplayMode()
{
    if (glutGameModeGet(GLUT_GAME_MODE_ACTIVE))
        return {glutGameModeGet(GLUT_GAME_MODE_WIDTH), glutGameModeGet(GLUT_GAME_MODE_HEIGHT),
                glutGameModeGet(GLUT_GAME_MODE_PIXEL_DEPTH), glutGameModeGet(GLUT_GAME_MODE_REFRESH_RATE)};
    if (glutGetWindow() == 0)
        return {0, 0, 0, 0};
    const int colourBits = glutGet(GLUT_WINDOW_RED_SIZE) + glutGet(GLUT_WINDOW_GREEN_SIZE) +
                           glutGet(GLUT_WINDOW_BLUE_SIZE) + glutGet(GLUT_WINDOW_ALPHA_SIZE);
    return {glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT), colourBits, 0};
}

void openGameWindow(const char* gameModeString)
{
    int current = glutGetWindow();
    bool inGameMode = glutGameModeGet(GLUT_GAME_MODE_ACTIVE) != 0;
    bool foreignWindow = current != 0 && !inGameMode && current != fallbackWindow;
    if (foreignWindow) {
        hideCursor();
        return;
    }
    if (!windowed && isDisplayModePossible(gameModeString)) {
        glutGameModeString(gameModeString ? gameModeString : "");
        glutEnterGameMode();
        if (glutGameModeGet(GLUT_GAME_MODE_ACTIVE) && glutGetWindow() != 0) {
            if (fallbackWindow != 0) {
                const int gameWindow = glutGetWindow();
                glutDestroyWindow(fallbackWindow);
                fallbackWindow = 0;
                glutSetWindow(gameWindow);
            }
            hideCursor();
            return;
        }
    }
    if (inGameMode)
        glutLeaveGameMode();
    if (fallbackWindow == 0)
        fallbackWindow = openPlainWindow();
    glutSetWindow(fallbackWindow);
    hideCursor();
}

void chooseWindowMode(bool window, int width, int height)
{
    windowed = window;
    if (width > 0 && height > 0) {
        windowWidth = width;
        windowHeight = height;
    }
}

void chosenWindowSize(int& width, int& height)
{
    width = windowWidth;
    height = windowHeight;
}

bool windowModeChosen()
{
    return windowed;
}

bool switchWindowMode()
{
    windowed = !windowed;
    if (glutGameModeGet(GLUT_GAME_MODE_ACTIVE))
        return false;
    if (glutGetWindow() == 0)
        return true;
    if (windowed) {
        glutLeaveFullScreen();
        holdWindowToScreen();
        glutReshapeWindow(windowWidth, windowHeight);
    } else {
        glutFullScreen();
    }
    return true;
}

void currentWindowSize(int& width, int& height)
{
    width = glutGet(GLUT_WINDOW_WIDTH);
    height = glutGet(GLUT_WINDOW_HEIGHT);
}

void registerWindowCallbacks(const WindowCallbacks& callbacks)
{
    registered = callbacks;
    setGameEventSink(callbacks.event);
    if (callbacks.display)
        glutDisplayFunc(callbacks.display);
    installInputCallbacks();
    glutIdleFunc(pacedIdle);
}

void deliverDisplay()
{
    if (registered.display)
        registered.display();
}

void runMainLoop()
{
    glutMainLoop();
}

void runMainLoopOnce()
{
    glutMainLoopEvent();
    pacedIdle();
}

void swapBuffers()
{
    if (glutGetWindow() != 0)
        glutSwapBuffers();
}

void requestRedisplay()
{
    if (glutGetWindow() != 0)
        glutPostRedisplay();
}

void hideCursor()
{
    if (glutGetWindow() != 0)
        glutSetCursor(GLUT_CURSOR_NONE);
}

void showCursor(bool shown)
{
    if (glutGetWindow() != 0 && glutGet(GLUT_WINDOW_CURSOR) != (shown ? GLUT_CURSOR_LEFT_ARROW : GLUT_CURSOR_NONE))
        glutSetCursor(shown ? GLUT_CURSOR_LEFT_ARROW : GLUT_CURSOR_NONE);
}
