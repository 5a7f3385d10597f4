// Window-system input as game events and back.
#include "ReplayInput.h"

#include <GL/freeglut.h>

#include "Game.h"

namespace {
// The window system's button numbers of a wheel notch away from and towards the user.
const int WHEEL_AWAY_BUTTON = 3;
const int WHEEL_TOWARDS_BUTTON = 4;

// The window system's special keys in the order of the game's keys from F1 and from Left.
int gameKeyOfSpecial(int key)
{
    // Both numberings are taken to run in the same order from F1 to F12 and from Left to Insert,
    // so an offset maps them: the window system's F3 becomes GAME_KEY_F1 + 2.
    if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F12)
        return GAME_KEY_F1 + (key - GLUT_KEY_F1);
    if (key >= GLUT_KEY_LEFT && key <= GLUT_KEY_INSERT)
        return GAME_KEY_LEFT + (key - GLUT_KEY_LEFT);
    // Any other special key has no game key.
    return GAME_KEY_NONE;
}

int specialOfGameKey(int key)
{
    if (key >= GAME_KEY_F1 && key <= GAME_KEY_F12)
        return GLUT_KEY_F1 + (key - GAME_KEY_F1);
    if (key >= GAME_KEY_LEFT && key <= GAME_KEY_INSERT)
        return GLUT_KEY_LEFT + (key - GAME_KEY_LEFT);
    // 0 stands for no special key; handEventToGame skips such keys.
    return 0;
}

SGameEvent event(GameEventKind kind, int key, int x = 0, int y = 0)
{
    SGameEvent e;
    e.kind = kind;
    e.key = key;
    e.x = x;
    e.y = y;
    return e;
}
}  // namespace

SGameEvent keyboardEvent(unsigned char key, bool down)
{
    return event(down ? EVENT_KEY_DOWN : EVENT_KEY_UP, key);
}

SGameEvent specialKeyEvent(int windowKey, bool down)
{
    return event(down ? EVENT_KEY_DOWN : EVENT_KEY_UP, gameKeyOfSpecial(windowKey));
}

SGameEvent pointerEvent(int x, int y)
{
    return event(EVENT_POINTER_MOVE, 0, x, y);
}

SGameEvent buttonEvent(int button, int buttonState, int x, int y)
{
    // A wheel notch keeps only its direction in key, 1 away and -1 towards, and its button state
    // is dropped.
    if (button == WHEEL_AWAY_BUTTON || button == WHEEL_TOWARDS_BUTTON)
        return event(EVENT_WHEEL, button == WHEEL_AWAY_BUTTON ? 1 : -1, x, y);
    // Other buttons keep the window system's number in key.
    return event(buttonState == GLUT_DOWN ? EVENT_BUTTON_DOWN : EVENT_BUTTON_UP, button, x, y);
}

int gameKeyOfHeldKey(HeldKey key)
{
    switch (key) {
    case HELD_KEY_UP: return GAME_KEY_UP;
    case HELD_KEY_DOWN: return GAME_KEY_DOWN;
    case HELD_KEY_LEFT: return GAME_KEY_LEFT;
    case HELD_KEY_RIGHT: return GAME_KEY_RIGHT;
    case HELD_KEY_W: return 'w';
    case HELD_KEY_A: return 'a';
    case HELD_KEY_S: return 's';
    case HELD_KEY_D: return 'd';
    case HELD_KEY_M: return 'm';
    default: return GAME_KEY_NONE;
    }
}

void handEventToGame(CGame& game, const SGameEvent& e)
{
    // Game keys above GAME_KEY_NONE and below GAME_KEY_F1 are characters and go to the keyboard
    // callback; the rest are tried as special keys.
    const bool character = e.key > GAME_KEY_NONE && e.key < GAME_KEY_F1;
    switch (e.kind) {
    case EVENT_KEY_DOWN:
        if (character) {
            // The key state is noted before the callback, so a handler that reads it already finds
            // the key down.
            noteKeyDown(static_cast<unsigned char>(e.key));
            // Replayed keys carry no pointer position, so 0, 0 is passed.
            game.keyboard(static_cast<unsigned char>(e.key), 0, 0);
        } else if (specialOfGameKey(e.key) != 0) {
            noteSpecialDown(specialOfGameKey(e.key));
            game.special(specialOfGameKey(e.key), 0, 0);
        }
        break;
    // A key release only updates the key state; the game gets no callback for it.
    case EVENT_KEY_UP:
        if (character)
            noteKeyUp(static_cast<unsigned char>(e.key));
        else if (specialOfGameKey(e.key) != 0)
            noteSpecialUp(specialOfGameKey(e.key));
        break;
    case EVENT_POINTER_MOVE:
        game.motion(e.x, e.y);
        break;
    case EVENT_BUTTON_DOWN:
    case EVENT_BUTTON_UP:
        game.mouse(e.key, e.kind == EVENT_BUTTON_DOWN ? GLUT_DOWN : GLUT_UP, e.x, e.y);
        break;
    case EVENT_WHEEL:
        // A wheel notch is replayed as a button press only, its button chosen by the sign of key.
        game.mouse(e.key > 0 ? WHEEL_AWAY_BUTTON : WHEEL_TOWARDS_BUTTON, GLUT_DOWN, e.x, e.y);
        break;
    default:
        // Time steps and any other kind are left to the caller.
        break;
    }
}
