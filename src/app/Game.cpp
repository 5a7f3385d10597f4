// The application object: construction, GL set-up, the extension probe and one frame.
#include "Game.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <vector>

#include "Clock.h"
#include "GLProc.h"
#include "GameControllers.h"
#include "GameWindowDress.h"
#include "Hud.h"
#include "KeyState.h"
#include "Level.h"
#include "Multitexture.h"
#include "OptionsScreen.h"
#include "Player.h"
#include "Screenshot.h"
#include "Settings.h"
#include "Sound.h"
#include "Window.h"

// Null until a CGame is installed; the window callbacks test it before every use.
CGame* theGame = nullptr;

// Set by checkExtensions on each initGL, so a recreated game probes the new context again.
bool multitextureSupported = false;
bool multitextureEnabled = true;
bool lightmapsEnabled = true;

namespace arb {
// Stay null unless checkExtensions finds both extensions; they are only filled after that test.
PFNGLMULTITEXCOORD1FARBPROC glMultiTexCoord1fARB = nullptr;
PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARB = nullptr;
PFNGLMULTITEXCOORD3FARBPROC glMultiTexCoord3fARB = nullptr;
PFNGLMULTITEXCOORD4FARBPROC glMultiTexCoord4fARB = nullptr;
PFNGLACTIVETEXTUREARBPROC glActiveTextureARB = nullptr;
PFNGLCLIENTACTIVETEXTUREARBPROC glClientActiveTextureARB = nullptr;
}

namespace {

// Casts the untyped address from getGLProcAddress to the exact pointer type of each target.
template <typename Function>
void fetchEntryPoint(Function& pointer, const char* name)
{
    pointer = reinterpret_cast<Function>(getGLProcAddress(name));
}
}

// The order matters: the window system first, then the display mode, then the window, and initGL
// last, because GL calls need the window's context.
CGame::CGame(int argc, char** argv)
    : state(STATE_START_MENU), noGameStarted(true), frameTime(1.0f), timeScale(100.0f), fps(0.0f),
      counterFrequency(1), lastFrameCount(0), lastSecondCount(0), lastAnimationCount(0),
      lightPosition{2.0f, 2.0f, 2.0f, 0.0f}, player(nullptr), moveSpeed(0.0085f), level(nullptr),
      quickSaveResult(true), quickLoadResult(true), moveDue(false), movesAtLastSave(0),
      outOfView(false), outOfViewCount(0), screenshotWanted(false)
{
    int argumentCount = argc;
    initWindowSystem(&argumentCount, argv);
    initGameDisplayMode();
    openGameWindow(currentSettings().displayMode.c_str());
    dressGameWindow();
    initGL();
    state = STATE_START_MENU;
    noGameStarted = true;
    level = new CLevel();
    // Remembered settings fill the options screen only when a settings file is in use.
    if (settingsFileInUse())
        applySettingsToOptions(*level->optionsScreen, currentSettings());
    // A placeholder player with all nine values zero, standing in until a game is started.
    player = new CPlayer(0, 0, 0, 0, 0, 0, 0, 0, 0);
}

CGame::CGame(const char* gameModeString, bool noGameStarted)
    : state(STATE_START_MENU), noGameStarted(noGameStarted), frameTime(1.0f), timeScale(100.0f),
      fps(0.0f), counterFrequency(1), lastFrameCount(0), lastSecondCount(0), lastAnimationCount(0),
      lightPosition{2.0f, 2.0f, 2.0f, 0.0f}, player(nullptr), moveSpeed(0.0085f), level(nullptr),
      quickSaveResult(true), quickLoadResult(true), moveDue(false), movesAtLastSave(0),
      outOfView(false), outOfViewCount(0), screenshotWanted(false)
{
    initWindowSystem(nullptr, nullptr);
    initGameDisplayMode();
    openGameWindow(gameModeString);
    dressGameWindow();
    initGL();
    // A carried-over game resumes at the in-game menu and gets a fresh level, with the player
    // placed from the nine values of playerStart.
    state = noGameStarted ? STATE_START_MENU : STATE_GAME_MENU;
    level = new CLevel();
    if (settingsFileInUse())
        applySettingsToOptions(*level->optionsScreen, currentSettings());
    if (noGameStarted) {
        player = new CPlayer(0, 0, 0, 0, 0, 0, 0, 0, 0);
    } else {
        level->newGame();
        const float* s = level->playerStart;
        player = new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
    }
}

CGame::~CGame()
{
    // Resets the animation steps to 1 before the world is freed, so nothing left over keeps this
    // game's last frame count.
    setAnimationStepsThisFrame(1);
    delete player;
    delete level;
}

void CGame::initGL()
{
    // All three counters start from the same moment, so the first frame measures its time from
    // set-up.
    timeScale = 100.0f;
    fps = 0.0f;
    counterFrequency = queryPerformanceFrequency();
    lastFrameCount = queryPerformanceCounter();
    lastSecondCount = queryPerformanceCounter();
    lastAnimationCount = lastSecondCount;
    moveSpeed = 0.0085f;

    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);

    multitextureSupported = checkExtensions();

    // Later commands refer to these sounds by their aliases.
    soundCommand("open sounds/gaga.mp3 alias mynin");
    soundCommand("open sounds/door.wav alias mydoor");
    soundCommand("open sounds/done.wav alias levelDone");
    soundCommand("open sounds/push.wav alias PushBox");
    soundCommand("open sounds/fridge.wav alias inFridge");

    // Given once while the modelview matrix is the identity.
    const float ambient[4] = {0.9f, 0.9f, 0.9f, 0.8f};
    const float diffuse[4] = {0.8f, 0.8f, 0.8f, 0.8f};
    const float specular[4] = {0.8f, 0.8f, 0.8f, 0.8f};
    const float position[4] = {2.0f, 2.0f, 2.0f, 0.0f};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    // A w of 0 makes LIGHT0 a directional light. The same values are kept in lightPosition for
    // render.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    std::memcpy(lightPosition, position, sizeof(lightPosition));

    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
}

bool CGame::checkExtensions()
{
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    // A null string, such as when there is no current context, counts as no multitexturing.
    if (!extensions)
        return false;
    // One extension name per line.
    std::vector<char> list(reinterpret_cast<const char*>(extensions),
                           reinterpret_cast<const char*>(extensions) +
                               std::strlen(reinterpret_cast<const char*>(extensions)) + 1);
    for (char& c : list) {
        if (c == ' ')
            c = '\n';
    }
    if (!isExtensionSupported(list.data(), "GL_ARB_multitexture"))
        return false;
    if (!isExtensionSupported(list.data(), "GL_EXT_texture_env_combine"))
        return false;

    fetchEntryPoint(arb::glMultiTexCoord1fARB, "glMultiTexCoord1fARB");
    fetchEntryPoint(arb::glMultiTexCoord2fARB, "glMultiTexCoord2fARB");
    fetchEntryPoint(arb::glMultiTexCoord3fARB, "glMultiTexCoord3fARB");
    fetchEntryPoint(arb::glMultiTexCoord4fARB, "glMultiTexCoord4fARB");
    fetchEntryPoint(arb::glActiveTextureARB, "glActiveTextureARB");
    fetchEntryPoint(arb::glClientActiveTextureARB, "glClientActiveTextureARB");
    // The draws call these two; without them the single-texture paths are used.
    return arb::glActiveTextureARB != nullptr && arb::glMultiTexCoord2fARB != nullptr;
}

bool CGame::isExtensionSupported(char* list, const char* name)
{
    if (!list || !name)
        return false;
    size_t nameLength = std::strlen(name);
    const char* line = list;
    for (;;) {
        const char* end = std::strchr(line, '\n');
        // The last line has no newline, so its length runs to the terminator. A name matches only
        // when the lengths agree exactly.
        size_t lineLength = end ? static_cast<size_t>(end - line) : std::strlen(line);
        if (lineLength == nameLength && std::strncmp(line, name, nameLength) == 0)
            return true;
        if (!end)
            return false;
        line = end + 1;
    }
}

void CGame::display()
{
    // Frame order: clear, advance animation steps by the seconds since the last frame, update the
    // world, set the camera, record it for click-to-walk, cull, and draw.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    const int64_t frameStart = queryPerformanceCounter();
    setAnimationStepsThisFrame(animationTimer.stepsAfter(
        static_cast<double>(frameStart - lastAnimationCount) / static_cast<double>(counterFrequency)));
    lastAnimationCount = frameStart;
    level->update(player, state);
    gluLookAt(player->eye->x, player->eye->y, player->eye->z, player->centre->x,
              player->centre->y, player->centre->z, player->up->x, player->up->y, player->up->z);
    sceneCamera = SSceneCamera::fromGL();
    glColor3ub(255, 255, 255);
    player->extractFrustum();
    level->render(player, lightPosition, state, noGameStarted, fps, multitextureEnabled,
                  lightmapsEnabled);
    // Lets idle make exactly one move for this drawn frame.
    moveDue = true;

    int64_t now = queryPerformanceCounter();
    // Ticks divided by ticks per hundredth. At 1,000,000 ticks per second, 20,000 ticks gives 2.0,
    // i.e. 20 ms. A zero or negative result becomes 1.
    frameTime = static_cast<float>(static_cast<double>(now - lastFrameCount) /
                                   (static_cast<double>(counterFrequency) / timeScale));
    if (frameTime <= 0.0f)
        frameTime = 1.0f;
    lastFrameCount = now;

    double seconds = static_cast<double>(now - lastSecondCount) / static_cast<double>(counterFrequency);
    if (seconds > 1.0) {
        // Refreshed about once a second from the last frame only: a frameTime of 2 shows 50 fps.
        fps = timeScale / frameTime;
        // Outside play, levelStartTime moves forward by one with each such refresh.
        if (state != STATE_PLAYING)
            level->levelStartTime += 1;
        lastSecondCount = now;
    }

    // The pointer is there to use in the menus and hidden while the mouse looks around.
    showCursor(state != STATE_PLAYING);
    setGameControllersInPlay(state == STATE_PLAYING);
    if (screenshotWanted) {
        screenshotWanted = false;
        level->hud->message.show(saveScreenshot());
    }
    swapBuffers();
}

void CGame::reshape(int width, int height)
{
    if (height <= 0)
        height = 1;  // a minimised window must not divide by zero
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A 60-degree vertical view with near and far planes at 0.01 and 30 world units.
    gluPerspective(60.0, static_cast<double>(width) / static_cast<double>(height), 0.01, 30.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void CGame::idle()
{
    // One move per drawn frame: the world update of the next frame corrects it against walls,
    // doors and crates. A hidden window draws nothing, so the player stands still meanwhile.
    if (state == STATE_PLAYING && moveDue) {
        // Clearing the flag keeps several idle calls between two frames from moving the player
        // twice.
        moveDue = false;
        // Turning takes seconds (2 hundredths gives 0.02), while the move takes a distance: 2 ×
        // 0.0085 = 0.017 units.
        player->turnByKeys(frameTime / timeScale);
        // The map key comes first; then either steps from cell to cell or free walking.
        const bool steps = currentSettings().stepMovement;
        player->onGrid = steps;
        player->move(frameTime * moveSpeed, !steps);
        if (steps)
            stepMover.update(*level, *player, frameTime / timeScale);
        hintWalk.update(*this);
    }
    // Runs in every state, not only in play, so held keys also repeat in the menus.
    repeatHeldKey();
    requestRedisplay();
}
