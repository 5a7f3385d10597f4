// Frame pacing: how long to wait before the next frame so that frames come no faster than
// the display shows them. Works on plain seconds, so the rule is tested without a clock.
#pragma once

class CFramePacer {
public:
    // Frames per second to hold to; a rate that is missing or absurd counts as 60.
    explicit CFramePacer(double framesPerSecond = 60.0);

    double period() const { return framePeriod; }
    // Seconds to wait, from now, before the frame that is due next; then counts that frame as
    // started at the end of the wait. A frame that is late starts at once, and the schedule
    // starts afresh from it (no burst of frames to catch up).
    double waitBeforeFrame(double now);
    // After a pause (the window hidden): the next frame starts at once.
    void restart();

private:
    double framePeriod;
    double nextFrame;
    bool started;
};
