// The X server's key map, read through a connection of our own (GLUT does not share its own).
#include "KeyboardMap.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
Display* keyboardDisplay()
{
    static bool tried = false;
    static Display* display = nullptr;
    if (!tried) {
        tried = true;
        display = XOpenDisplay(nullptr);
    }
    return display;
}

const KeySym KEY_SYMBOLS[HELD_KEY_COUNT] = {XK_Up, XK_Down, XK_Left, XK_Right, XK_w,
                                            XK_a,  XK_s,    XK_d,    XK_m};
}

bool readKeyboardMap(bool down[HELD_KEY_COUNT])
{
    Display* display = keyboardDisplay();
    if (!display)
        return false;
    char keys[32];
    XQueryKeymap(display, keys);
    for (int key = 0; key < HELD_KEY_COUNT; ++key) {
        const KeyCode code = XKeysymToKeycode(display, KEY_SYMBOLS[key]);
        down[key] = code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
    }
    return true;
}
