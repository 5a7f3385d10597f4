// One repeating key: its code, kind and the clock tick at which it repeats next.
#include "KeyRepeat.h"

#include <cstdint>

#include "Clock.h"

namespace {
bool repeating = false;
int repeatCode = 0;
bool repeatSpecial = false;
int64_t nextRepeat = 0;

int64_t ticks(double seconds)
{
    return static_cast<int64_t>(seconds * static_cast<double>(queryPerformanceFrequency()));
}

// Keys whose repeats are wanted: arrows and paging keys, characters, Backspace and Delete.
bool repeats(int code, bool special)
{
    if (special)
        return code >= 100 && code <= 105;  // left, up, right, down, page up, page down
    return code == 8 || code == 127 || (code >= 32 && code <= 126);
}
}

void noteRepeatKeyDown(int code, bool special)
{
    repeating = repeats(code, special);
    repeatCode = code;
    repeatSpecial = special;
    nextRepeat = queryPerformanceCounter() + ticks(KEY_REPEAT_DELAY);
}

void noteRepeatKeyUp(int code, bool special)
{
    // The up event of a character may come with another case (Shift let go first): any
    // character's release ends a character's repeat.
    if (special == repeatSpecial && (!special || code == repeatCode))
        repeating = false;
}

bool takeKeyRepeat(int& code, bool& special)
{
    if (!repeating)
        return false;
    int64_t now = queryPerformanceCounter();
    if (now < nextRepeat)
        return false;
    nextRepeat += ticks(KEY_REPEAT_INTERVAL);
    // After a long frame the repeats do not pile up: at most one per call, and the next one
    // no earlier than an interval from now.
    if (nextRepeat < now)
        nextRepeat = now + ticks(KEY_REPEAT_INTERVAL);
    code = repeatCode;
    special = repeatSpecial;
    return true;
}

void forgetKeyRepeat()
{
    repeating = false;
}
