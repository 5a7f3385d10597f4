// The frame schedule: one frame per period, never a catch-up burst.
#include "FramePacer.h"

CFramePacer::CFramePacer(double framesPerSecond)
    : framePeriod(1.0 / 60.0), nextFrame(0.0), started(false)
{
    // A rate outside 20 to 500, or NaN (whose comparisons are false), keeps the 1/60 period.
    if (framesPerSecond >= 20.0 && framesPerSecond <= 500.0)
        framePeriod = 1.0 / framesPerSecond;
}

double CFramePacer::waitBeforeFrame(double now)
{
    // With a period of 0.02 and nextFrame 1.00: now 0.99 waits 0.01; now 1.01 waits 0 and keeps
    // the schedule; now 1.03 is a whole period late and restarts it with nextFrame 1.05.
    if (!started || now >= nextFrame + framePeriod) {
        started = true;
        nextFrame = now + framePeriod;
        return 0.0;
    }
    double wait = nextFrame > now ? nextFrame - now : 0.0;
    nextFrame += framePeriod;
    return wait;
}

void CFramePacer::restart()
{
    started = false;
}
