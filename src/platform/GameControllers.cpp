// SDL game controllers turned into key presses.
#include "GameControllers.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "GameEvent.h"
#include "KeyState.h"
#include "Window.h"

namespace {
// Indexes controlDown and pressedAs; CONTROL_COUNT sizes them and is not a control.
enum Control {
    CONTROL_UP,
    CONTROL_DOWN,
    CONTROL_LEFT,
    CONTROL_RIGHT,
    CONTROL_A,
    CONTROL_B,
    CONTROL_X,
    CONTROL_Y,
    CONTROL_TURN_LEFT,
    CONTROL_TURN_RIGHT,
    CONTROL_START,
    CONTROL_COUNT
};

// A key of the game and the held key it stands for.
struct PadKey {
    int key;  // GameKey; GAME_KEY_NONE: no key
    // HELD_KEY_COUNT means the key is only delivered, with no held-key state set.
    HeldKey held;
};

// send returns at GAME_KEY_NONE, so sending this does nothing.
const PadKey NO_KEY = {GAME_KEY_NONE, HELD_KEY_COUNT};

// Stick hysteresis: pressed beyond the first, let go inside the second.
const int STICK_PRESS = 16000;
// With the stick at 12000, a direction that is up stays up and one that is down stays down; it
// lets go at 8000 or less.
const int STICK_RELEASE = 8000;

// tried makes initGameControllers work only once; available keeps its result for every later call.
bool tried = false;
bool available = false;
// Set by setGameControllersInPlay; keyFor reads it when a control is pressed.
bool inPlay = false;
std::vector<SDL_GameController*> controllers;
// The merged state after the last poll; a difference from it is what makes a press or a release.
bool controlDown[CONTROL_COUNT] = {};
// The key each held control sent when pressed, so its release goes to that same key even if the
// mode changed in between.
PadKey pressedAs[CONTROL_COUNT];

// In play, left and right become A and D and the face buttons get play keys; in the menus X, Y and
// the shoulders return NO_KEY.
PadKey keyFor(Control control, bool play)
{
    switch (control) {
    case CONTROL_UP: return {GAME_KEY_UP, HELD_KEY_UP};
    case CONTROL_DOWN: return {GAME_KEY_DOWN, HELD_KEY_DOWN};
    case CONTROL_LEFT: return play ? PadKey{'a', HELD_KEY_A} : PadKey{GAME_KEY_LEFT, HELD_KEY_LEFT};
    case CONTROL_RIGHT: return play ? PadKey{'d', HELD_KEY_D} : PadKey{GAME_KEY_RIGHT, HELD_KEY_RIGHT};
    case CONTROL_A: return play ? PadKey{'w', HELD_KEY_W} : PadKey{GAME_KEY_ENTER, HELD_KEY_COUNT};
    case CONTROL_B:
    case CONTROL_START: return {GAME_KEY_ESCAPE, HELD_KEY_COUNT};
    case CONTROL_X: return play ? PadKey{'u', HELD_KEY_COUNT} : NO_KEY;
    case CONTROL_Y: return play ? PadKey{'r', HELD_KEY_COUNT} : NO_KEY;
    case CONTROL_TURN_LEFT: return play ? PadKey{'q', HELD_KEY_COUNT} : NO_KEY;
    case CONTROL_TURN_RIGHT: return play ? PadKey{'e', HELD_KEY_COUNT} : NO_KEY;
    default: return NO_KEY;
    }
}

void send(const PadKey& key, bool down)
{
    if (key.key == GAME_KEY_NONE)
        return;
    // The held-key state changes before deliverKey is called.
    if (key.held != HELD_KEY_COUNT)
        setHeldByPad(key.held, down);
    deliverKey(key.key, down);
}

void openController(int deviceIndex)
{
    // Devices SDL does not recognise as game controllers are ignored.
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        std::fprintf(stderr, "coldcrates: cannot open the game controller: %s\n", SDL_GetError());
        return;
    }
    for (SDL_GameController* open : controllers)
        if (open == controller) {
            SDL_GameControllerClose(controller);  // already ours: drop the extra reference
            return;
        }
    controllers.push_back(controller);
}

// The removed event carries a joystick instance id, not the device index used to open it, so each
// open controller's id is compared.
void closeController(SDL_JoystickID id)
{
    for (size_t i = 0; i < controllers.size(); ++i) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controllers[i]);
        if (joystick && SDL_JoystickInstanceID(joystick) == id) {
            SDL_GameControllerClose(controllers[i]);
            controllers.erase(controllers.begin() + static_cast<long>(i));
            return;
        }
    }
}

bool buttonDown(SDL_GameController* controller, SDL_GameControllerButton button)
{
    return SDL_GameControllerGetButton(controller, button) != 0;
}

// A stick direction, with the hysteresis of the control's state so far.
bool stickDown(int value, bool wasDown, int sign)
{
    // sign flips the axis: up passes -1, so a y of -20000 gives along 20000, beyond STICK_PRESS.
    const int along = value * sign;
    return wasDown ? along > STICK_RELEASE : along > STICK_PRESS;
}

void readControls(bool down[CONTROL_COUNT])
{
    for (int control = 0; control < CONTROL_COUNT; ++control)
        down[control] = false;
    // Controls are ORed over all controllers, so two pads pressing the same direction make one
    // press; with none open, every control reads up.
    for (SDL_GameController* c : controllers) {
        const int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
        // The hysteresis reads the merged state, so while the d-pad holds up, a stick tilted only
        // past 8000 keeps counting as down.
        down[CONTROL_UP] |= buttonDown(c, SDL_CONTROLLER_BUTTON_DPAD_UP) || stickDown(y, controlDown[CONTROL_UP], -1);
        down[CONTROL_DOWN] |= buttonDown(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || stickDown(y, controlDown[CONTROL_DOWN], 1);
        down[CONTROL_LEFT] |= buttonDown(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || stickDown(x, controlDown[CONTROL_LEFT], -1);
        down[CONTROL_RIGHT] |= buttonDown(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || stickDown(x, controlDown[CONTROL_RIGHT], 1);
        down[CONTROL_A] |= buttonDown(c, SDL_CONTROLLER_BUTTON_A);
        down[CONTROL_B] |= buttonDown(c, SDL_CONTROLLER_BUTTON_B);
        down[CONTROL_X] |= buttonDown(c, SDL_CONTROLLER_BUTTON_X);
        down[CONTROL_Y] |= buttonDown(c, SDL_CONTROLLER_BUTTON_Y);
        down[CONTROL_TURN_LEFT] |= buttonDown(c, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        down[CONTROL_TURN_RIGHT] |= buttonDown(c, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        down[CONTROL_START] |= buttonDown(c, SDL_CONTROLLER_BUTTON_START);
    }
}
}

bool initGameControllers()
{
    if (tried)
        return available;
    tried = true;
    // Sets every entry to NO_KEY before any poll; a zero-initialised entry would hold held-key
    // value 0 instead of HELD_KEY_COUNT.
    for (PadKey& key : pressedAs)
        key = NO_KEY;
    // There is no SDL window: controller events count whatever window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // On failure the message is printed once, since tried stops a second attempt.
    available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available)
        std::fprintf(stderr, "coldcrates: no game controller support: %s\n", SDL_GetError());
    return available;
}

void pollGameControllers()
{
    // Without controller support each poll returns here at once.
    if (!initGameControllers())
        return;
    SDL_Event event;
    // Drains every pending SDL event; only added and removed controllers are acted on, and the
    // rest are dropped.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_CONTROLLERDEVICEADDED)
            openController(event.cdevice.which);
        else if (event.type == SDL_CONTROLLERDEVICEREMOVED)
            closeController(event.cdevice.which);
    }
    bool down[CONTROL_COUNT];
    readControls(down);
    // Only changes become key events, so a held button gives one press rather than one per poll.
    for (int control = 0; control < CONTROL_COUNT; ++control) {
        if (down[control] == controlDown[control])
            continue;
        controlDown[control] = down[control];
        if (down[control]) {
            pressedAs[control] = keyFor(static_cast<Control>(control), inPlay);
            send(pressedAs[control], true);
        } else {
            // The release uses the remembered key, which is then cleared.
            send(pressedAs[control], false);
            pressedAs[control] = NO_KEY;
        }
    }
}

void setGameControllersInPlay(bool play)
{
    // A repeated call with the same mode changes nothing.
    if (play == inPlay)
        return;
    inPlay = play;
    // A control still held keeps its key until let go, except a walking key that has no
    // meaning on the other side: that one is let go now.
    for (int control = 0; control < CONTROL_COUNT; ++control) {
        // A held A in play (W, which has a held-key state) is let go now; a held B (Escape, which
        // has none) keeps its key until the button comes up.
        if (controlDown[control] && pressedAs[control].held != HELD_KEY_COUNT) {
            send(pressedAs[control], false);
            pressedAs[control] = NO_KEY;
        }
    }
}

int openGameControllerCount()
{
    // Counts controllers opened and not yet removed; zero when support never came up.
    return static_cast<int>(controllers.size());
}
