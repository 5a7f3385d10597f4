// The number of fiftieth-of-a-second animation steps in an update of a given length.
#include "AnimationSteps.h"

#include <cmath>

int CAnimationTimer::stepsAfter(double seconds) {
    if (!(seconds > 0.0)) return 0;
    pendingSeconds += seconds;
    // A little slack so that frames of exactly a fiftieth do not lose a step to rounding.
    int steps = static_cast<int>(std::floor(pendingSeconds * ANIMATION_STEPS_PER_SECOND + 1e-6));
    pendingSeconds -= static_cast<double>(steps) / ANIMATION_STEPS_PER_SECOND;
    if (pendingSeconds < 0.0) pendingSeconds = 0.0;
    if (steps > MOST_ANIMATION_STEPS_PER_FRAME) {
        steps = MOST_ANIMATION_STEPS_PER_FRAME;
        pendingSeconds = 0.0;
    }
    return steps;
}
