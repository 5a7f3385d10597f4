// Key state tracked from the window's down and up callbacks (auto-repeat events switched off there).
#include "KeyState.h"

#include <GL/freeglut.h>

#include "KeyboardMap.h"

namespace {
bool heldKeys[HELD_KEY_COUNT];
bool heldByPad[HELD_KEY_COUNT];
std::function<bool(HeldKey)> keyboardOverride;

int keyForCharacter(unsigned char key)
{
    switch (key) {
    case 'w': case 'W': return HELD_KEY_W;
    case 'a': case 'A': return HELD_KEY_A;
    case 's': case 'S': return HELD_KEY_S;
    case 'd': case 'D': return HELD_KEY_D;
    case 'm': case 'M': return HELD_KEY_M;
    default: return -1;
    }
}

int keyForSpecial(int key)
{
    switch (key) {
    case GLUT_KEY_UP: return HELD_KEY_UP;
    case GLUT_KEY_DOWN: return HELD_KEY_DOWN;
    case GLUT_KEY_LEFT: return HELD_KEY_LEFT;
    case GLUT_KEY_RIGHT: return HELD_KEY_RIGHT;
    default: return -1;
    }
}

void setIndex(int index, bool held)
{
    if (index >= 0 && index < HELD_KEY_COUNT)
        heldKeys[index] = held;
}
}

bool isKeyHeld(HeldKey key)
{
    return key >= 0 && key < HELD_KEY_COUNT && heldKeys[key];
}

void noteKeyDown(unsigned char key) { setIndex(keyForCharacter(key), true); }
void noteKeyUp(unsigned char key) { setIndex(keyForCharacter(key), false); }
void noteSpecialDown(int key) { setIndex(keyForSpecial(key), true); }
void noteSpecialUp(int key) { setIndex(keyForSpecial(key), false); }

void setHeldByPad(HeldKey key, bool held)
{
    if (key >= 0 && key < HELD_KEY_COUNT)
        heldByPad[key] = held;
}

void setKeyHeld(HeldKey key, bool held)
{
    setIndex(key, held);
}

void releaseAllKeys()
{
    for (bool& held : heldKeys)
        held = false;
    for (bool& held : heldByPad)
        held = false;
}

void pollHeldKeys()
{
    bool down[HELD_KEY_COUNT];
    if (keyboardOverride) {
        for (int key = 0; key < HELD_KEY_COUNT; ++key)
            down[key] = keyboardOverride(static_cast<HeldKey>(key));
    } else if (!readKeyboardMap(down)) {
        return;  // no keyboard to ask: the key-up callbacks alone decide
    }
    for (int key = 0; key < HELD_KEY_COUNT; ++key)
        if (!down[key] && !heldByPad[key])
            heldKeys[key] = false;
}

void setKeyboardOverride(std::function<bool(HeldKey)> isDown)
{
    keyboardOverride = std::move(isDown);
}

std::function<bool(HeldKey)> keyboardOverrideInForce()
{
    return keyboardOverride;
}
