// Animations (crates, doors, the level-done banner, menus, credits) advance in steps of a
// fiftieth of a second, whatever the drawn frame rate. The update step turns the seconds it
// is given into the whole number of steps due (carrying the rest over) and every animation
// runs that many steps: none in some updates at a high frame rate, several in one at a low one.
#pragma once

const int ANIMATION_STEPS_PER_SECOND = 50;
// After a stall (loading, a window drag) the animations catch up by at most this many steps.
const int MOST_ANIMATION_STEPS_PER_FRAME = 25;

// Carries fractions of a step from one frame to the next.
class CAnimationTimer {
public:
    CAnimationTimer() : pendingSeconds(0.0) {}
    // The steps due after another interval of the given length.
    int stepsAfter(double seconds);

private:
    double pendingSeconds;
};
