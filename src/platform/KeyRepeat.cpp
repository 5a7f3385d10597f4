// One repeating key: its game key and the game time at which it repeats next.
#include "KeyRepeat.h"

#include "Clock.h"
#include "GameEvent.h"

namespace {
bool repeating = false;
int repeatKey = GAME_KEY_NONE;
double nextRepeat = 0.0;

bool isCharacter(int key)
{
    return key >= 0 && key < GAME_KEY_F1;
}

// Keys whose repeats are wanted: arrows and paging keys, characters, Backspace and Delete.
bool repeats(int key)
{
    if (!isCharacter(key))
        return key >= GAME_KEY_LEFT && key <= GAME_KEY_PAGE_DOWN;
    return key == GAME_KEY_BACKSPACE || key == GAME_KEY_DELETE || (key >= 32 && key <= 126);
}
}

void noteRepeatKeyDown(int key)
{
    repeating = repeats(key);
    repeatKey = key;
    nextRepeat = gameSeconds() + KEY_REPEAT_DELAY;
}

void noteRepeatKeyUp(int key)
{
    // The up event of a character may come with another case (Shift let go first): any
    // character's release ends a character's repeat.
    if (isCharacter(key) ? isCharacter(repeatKey) : key == repeatKey)
        repeating = false;
}

bool takeKeyRepeat(int& key)
{
    if (!repeating)
        return false;
    const double now = gameSeconds();
    if (now < nextRepeat)
        return false;
    nextRepeat += KEY_REPEAT_INTERVAL;
    // After a long frame the repeats do not pile up: at most one per call, and the next one
    // no earlier than an interval from now.
    if (nextRepeat < now)
        nextRepeat = now + KEY_REPEAT_INTERVAL;
    key = repeatKey;
    return true;
}

void forgetKeyRepeat()
{
    repeating = false;
}
