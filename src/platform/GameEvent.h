// What the player does, and the passing of time, in the one form in which input reaches the
// game. The window layer turns its callbacks into these; the game takes them through one entry,
// so that a stream of them can be recorded and played back exactly.
#pragma once

#include <cstdint>

// A key by the game's own name. A character key is the character as typed (case kept, so that
// name entry gets what was typed); the control characters below are keys of their own. The
// other keys have names above the character range. Window-system key codes never reach the game.
enum GameKey : int {
    GAME_KEY_NONE = 0,
    GAME_KEY_BACKSPACE = 8,
    GAME_KEY_TAB = 9,
    GAME_KEY_ENTER = 13,
    GAME_KEY_ESCAPE = 27,
    GAME_KEY_DELETE = 127,

    GAME_KEY_F1 = 256,
    GAME_KEY_F2,
    GAME_KEY_F3,
    GAME_KEY_F4,
    GAME_KEY_F5,
    GAME_KEY_F6,
    GAME_KEY_F7,
    GAME_KEY_F8,
    GAME_KEY_F9,
    GAME_KEY_F10,
    GAME_KEY_F11,
    GAME_KEY_F12,
    GAME_KEY_LEFT,
    GAME_KEY_UP,
    GAME_KEY_RIGHT,
    GAME_KEY_DOWN,
    GAME_KEY_PAGE_UP,
    GAME_KEY_PAGE_DOWN,
    GAME_KEY_HOME,
    GAME_KEY_END,
    GAME_KEY_INSERT,
    GAME_KEY_LAST = GAME_KEY_INSERT,
};

enum GameEventKind : std::uint8_t {
    EVENT_KEY_DOWN,       // key
    EVENT_KEY_UP,         // key
    EVENT_POINTER_MOVE,   // x, y
    EVENT_BUTTON_DOWN,    // key: the button (POINTER_*), x, y
    EVENT_BUTTON_UP,      // key: the button (POINTER_*), x, y
    EVENT_WHEEL,          // key: +1 a notch away from the player, -1 towards; x, y
    EVENT_FOCUS,          // key: 1 the window has the keyboard focus, 0 it lost it
    EVENT_VIEW,           // key: 1 the window is in view, 0 minimised or hidden
    EVENT_RESIZE,         // x, y: the window's new width and height
    EVENT_TIME_STEP,      // seconds: the time since the previous step
    EVENT_KIND_COUNT
};

enum PointerButton : int {
    POINTER_LEFT = 0,
    POINTER_MIDDLE = 1,
    POINTER_RIGHT = 2,
};

// Pointer positions are window pixels, origin top left.
struct SGameEvent {
    GameEventKind kind = EVENT_TIME_STEP;
    int key = GAME_KEY_NONE;
    int x = 0;
    int y = 0;
    double seconds = 0.0;
};

// A character key (typed text, Enter, Escape, Backspace, Delete), as against a named key
// (arrows, paging, function keys), which moves within a screen and never types.
inline bool isCharacterKey(int key)
{
    return key > GAME_KEY_NONE && key < GAME_KEY_F1;
}
