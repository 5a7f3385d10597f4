// GLUT's input callbacks become game events: characters and special keys become game keys,
// buttons 3 and 4 the wheel, the idle callback a time step measured on the clock service.
#include "WindowInput.h"

#include <GL/freeglut.h>

#include "Clock.h"
#include "KeyState.h"
#include "Window.h"

namespace {
// The one sink every event goes to; while it is null, send drops events.
void (*gameSink)(const SGameEvent&) = nullptr;
// Whether lastStepCount holds a real counter reading; until restartTimeSteps or a first idle step
// sets it, a time step keeps the event's default seconds.
bool stepClockRunning = false;
int64_t lastStepCount = 0;
// GLUT's wheel arrives as presses of two extra buttons.
const int GLUT_WHEEL_AWAY = 3;
const int GLUT_WHEEL_TOWARDS = 4;

void send(const SGameEvent& event)
{
    if (gameSink)
        gameSink(event);
}

// Builds an event of the given kind: key carries the key, button, wheel direction or a 0/1 flag,
// and x and y the pointer position or the new size.
SGameEvent eventOf(GameEventKind kind, int key, int x = 0, int y = 0)
{
    SGameEvent event;
    event.kind = kind;
    event.key = key;
    event.x = x;
    event.y = y;
    return event;
}

// GLUT's keyboard callbacks also pass the pointer position; the game's key events do without it.
void keyboardDown(unsigned char key, int, int) { deliverKeyboard(key, true); }
void keyboardUp(unsigned char key, int, int) { deliverKeyboard(key, false); }
void specialDown(int key, int, int) { deliverSpecial(key, true); }
void specialUp(int key, int, int) { deliverSpecial(key, false); }
}

void setGameEventSink(void (*sink)(const SGameEvent&))
{
    gameSink = sink;
}

int gameKeyOfSpecial(int glutKey)
{
    // The code takes both runs to be in the same order in GLUT and in the game keys, so an offset
    // maps each: GLUT_KEY_F3 becomes GAME_KEY_F1 + 2.
    if (glutKey >= GLUT_KEY_F1 && glutKey <= GLUT_KEY_F12)
        return GAME_KEY_F1 + (glutKey - GLUT_KEY_F1);
    if (glutKey >= GLUT_KEY_LEFT && glutKey <= GLUT_KEY_INSERT)
        return GAME_KEY_LEFT + (glutKey - GLUT_KEY_LEFT);
    if (glutKey == GLUT_KEY_DELETE)  // the keypad's Delete
        return GAME_KEY_DELETE;
    return GAME_KEY_NONE;
}

void installInputCallbacks()
{
    // With repeats ignored, a held key gives one down and one up event, not a stream of downs.
    glutIgnoreKeyRepeat(1);
    glutKeyboardFunc(keyboardDown);
    glutKeyboardUpFunc(keyboardUp);
    glutSpecialFunc(specialDown);
    glutSpecialUpFunc(specialUp);
    glutMouseFunc(deliverMouse);
    glutMotionFunc(deliverMotion);
    // Pointer moves with and without a button held both become the same pointer-move event.
    glutPassiveMotionFunc(deliverMotion);
    glutReshapeFunc(deliverReshape);
}

void deliverEvent(const SGameEvent& event)
{
    send(event);
}

void deliverKey(int gameKey, bool down)
{
    if (gameKey != GAME_KEY_NONE)
        send(eventOf(down ? EVENT_KEY_DOWN : EVENT_KEY_UP, gameKey));
}

void deliverKeyboard(unsigned char key, bool down)
{
    // A keyboard character is passed on as its own game key code.
    deliverKey(key, down);
}

void deliverSpecial(int key, bool down)
{
    deliverKey(gameKeyOfSpecial(key), down);
}

void deliverMouse(int button, int buttonState, int x, int y)
{
    const bool down = buttonState == GLUT_DOWN;
    // Wheel notch: away gives key 1, towards gives -1, each with the pointer position.
    if (button == GLUT_WHEEL_AWAY || button == GLUT_WHEEL_TOWARDS) {
        if (down)  // a notch is one press; its release says nothing more
            send(eventOf(EVENT_WHEEL, button == GLUT_WHEEL_AWAY ? 1 : -1, x, y));
        return;
    }
    int pointerButton;
    switch (button) {
    case GLUT_LEFT_BUTTON: pointerButton = POINTER_LEFT; break;
    case GLUT_MIDDLE_BUTTON: pointerButton = POINTER_MIDDLE; break;
    case GLUT_RIGHT_BUTTON: pointerButton = POINTER_RIGHT; break;
    default: return;  // side buttons and sideways wheels do nothing in the game
    }
    send(eventOf(down ? EVENT_BUTTON_DOWN : EVENT_BUTTON_UP, pointerButton, x, y));
}

void deliverMotion(int x, int y)
{
    send(eventOf(EVENT_POINTER_MOVE, 0, x, y));
}

void deliverReshape(int width, int height)
{
    send(eventOf(EVENT_RESIZE, 0, width, height));
}

void deliverViewChange(bool inView, bool focused)
{
    send(eventOf(EVENT_VIEW, inView ? 1 : 0));
    send(eventOf(EVENT_FOCUS, focused ? 1 : 0));
}

void restartTimeSteps()
{
    stepClockRunning = true;
    lastStepCount = queryPerformanceCounter();
}

void deliverIdle()
{
    // The releases from keysReleasedElsewhere go out before the time step, so the game already
    // sees those keys up when it advances.
    for (HeldKey key : keysReleasedElsewhere())
        deliverKey(gameKeyOfHeld(key), false);
    const int64_t now = queryPerformanceCounter();
    SGameEvent step = eventOf(EVENT_TIME_STEP, 0);
    // Seconds are given only when the counter moved forward: with a frequency of 1,000,000 and a
    // difference of 16,667, the step is about 0.0167 seconds.
    if (stepClockRunning && now > lastStepCount)
        step.seconds = static_cast<double>(now - lastStepCount) / static_cast<double>(queryPerformanceFrequency());
    // The reading is kept even when no seconds were given, so the next step measures from here.
    stepClockRunning = true;
    lastStepCount = now;
    send(step);
}
