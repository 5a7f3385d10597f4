// Animation steps: fifty a second whatever the frame length, fractions carried over, and a
// stalled frame catches up by a bounded number of steps.
#include <gtest/gtest.h>

#include "AnimationSteps.h"

namespace {

struct RateCase {
    double framesPerSecond;
    int mostStepsInAFrame;
};

TEST(AnimationTimer, GivesFiftyStepsASecondAtEveryFrameRate) {
    const RateCase cases[] = {{7.0, 8}, {10.0, 5}, {50.0, 1}, {60.0, 1}, {144.0, 1}, {300.0, 1}};
    for (const RateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.framesPerSecond << " frames a second");
        CAnimationTimer timer;
        int total = 0, most = 0;
        const int frames = static_cast<int>(c.framesPerSecond * 4.0 + 0.5);  // four seconds
        for (int i = 0; i < frames; ++i) {
            const int steps = timer.stepsAfter(1.0 / c.framesPerSecond);
            total += steps;
            most = steps > most ? steps : most;
        }
        EXPECT_NEAR(200, total, 1);
        EXPECT_LE(most, c.mostStepsInAFrame);
    }
}

TEST(AnimationTimer, AStallCatchesUpByABoundedNumberOfSteps) {
    CAnimationTimer timer;
    EXPECT_EQ(MOST_ANIMATION_STEPS_PER_FRAME, timer.stepsAfter(30.0));
    EXPECT_EQ(1, timer.stepsAfter(0.02)) << "nothing of the stall is left over";
    EXPECT_EQ(0, timer.stepsAfter(0.0));
    EXPECT_EQ(0, timer.stepsAfter(-1.0)) << "a clock running backwards gives no steps";
}

}  // namespace
