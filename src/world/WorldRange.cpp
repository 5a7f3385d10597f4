// Holding file values to the world's range.
#include "WorldRange.h"

#include <cmath>
#include <cstdlib>

namespace {
// Shorter than any step the player takes or any distance between places in a level.
const double SHORTEST_LENGTH = 1e-6;
}

// *held is only ever set to true, never cleared, so the caller starts it false and one flag can
// gather the result of several values.
float holdToWorld(float value, bool* held)
{
    if (value > WORLD_LIMIT) {
        *held = true;
        return WORLD_LIMIT;
    }
    if (value < -WORLD_LIMIT) {
        *held = true;
        return -WORLD_LIMIT;
    }
    return value;
}

bool worldCoordinate(const char* token, float* value, bool* held)
{
    char* end = nullptr;
    const double number = std::strtod(token, &end);
    // An end equal to token means no leading number was read; isfinite turns away "inf", "nan" and
    // a number too large for a double, such as "1e999".
    if (end == token || !std::isfinite(number))
        return false;
    // The comparison is made on the double before narrowing, so "1e300", finite as a double but
    // far beyond a float, is held to WORLD_LIMIT instead of being cast.
    if (number > WORLD_LIMIT) {
        *held = true;
        *value = WORLD_LIMIT;
    } else if (number < -WORLD_LIMIT) {
        *held = true;
        *value = -WORLD_LIMIT;
    } else {
        *value = static_cast<float>(number);
    }
    return true;
}

bool usableView(const float view[9])
{
    for (int i = 0; i < 9; ++i)
        if (!std::isfinite(view[i]))
            return false;
    const double dx = double(view[3]) - view[0], dy = double(view[4]) - view[1], dz = double(view[5]) - view[2];
    const double direction = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double up = std::sqrt(double(view[6]) * view[6] + double(view[7]) * view[7] + double(view[8]) * view[8]);
    return direction > SHORTEST_LENGTH && up > SHORTEST_LENGTH;
}
