// The frame schedule: frames at the display's rate, a late frame starts at once without a burst
// to catch up, a missing or absurd rate counts as 60 Hz.
#include <gtest/gtest.h>

#include "FramePacer.h"

TEST(FramePacer, HoldsFramesToTheRateWithoutBursts)
{
    CFramePacer pacer(50.0);  // 20 ms a frame
    EXPECT_DOUBLE_EQ(pacer.waitBeforeFrame(10.000), 0.0);   // the first frame starts at once
    EXPECT_NEAR(pacer.waitBeforeFrame(10.005), 0.015, 1e-9);  // a quick frame waits for its turn
    EXPECT_NEAR(pacer.waitBeforeFrame(10.030), 0.010, 1e-9);  // ...measured from the schedule
    EXPECT_NEAR(pacer.waitBeforeFrame(10.065), 0.0, 1e-9);    // a bit late: at once, on schedule
    // Far behind (a long frame): at once, and the schedule starts afresh from now, so that
    // the next frame waits a whole period rather than rushing to catch up.
    EXPECT_DOUBLE_EQ(pacer.waitBeforeFrame(11.000), 0.0);
    EXPECT_NEAR(pacer.waitBeforeFrame(11.001), 0.019, 1e-9);
    // After a rest the next frame starts at once.
    pacer.restart();
    EXPECT_DOUBLE_EQ(pacer.waitBeforeFrame(11.002), 0.0);
}

TEST(FramePacer, UnknownOrAbsurdRatesCountAsSixty)
{
    for (double rate : {0.0, -5.0, 1.0, 100000.0})
        EXPECT_NEAR(CFramePacer(rate).period(), 1.0 / 60.0, 1e-12) << rate;
    EXPECT_NEAR(CFramePacer(144.0).period(), 1.0 / 144.0, 1e-12);
}
