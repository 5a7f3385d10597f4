// Timing of whole GL frames: each frame ends with the buffer swap and glFinish, so the time
// includes the rasteriser's work and the copy to the window. Every frame is kept twice: as
// wall-clock time, and as processor time of this process (all its threads, so Mesa's
// rasteriser threads too, but not the X server's copy). The second is far less disturbed by
// other work on a shared machine. The processor time of the calling thread alone (the game's
// own work and the sending of GL commands, without the rasteriser threads) is kept as well.
#pragma once

#include <functional>
#include <string>
#include <vector>

class FrameTimer {
public:
    struct Sample {
        double wall;
        double process;
        double thread;
    };
    // Times one frame drawn by drawFrame, keeps the sample under the given name and returns it.
    Sample sample(const std::string& name, const std::function<void()>& drawFrame);
    // Times count frames in a row under one name after a few unrecorded warm-up frames.
    void run(const std::string& name, int count, const std::function<void()>& drawFrame);

    enum Clock { WALL, PROCESS, THREAD };
    // Median or other percentile of a name's samples on one clock, in milliseconds (0 when none).
    double median(const std::string& name, Clock clock = WALL) const;
    double percentile(const std::string& name, double fraction, Clock clock = WALL) const;
    size_t count(const std::string& name) const;

private:
    struct Series {
        std::string name;
        std::vector<double> milliseconds;
        std::vector<double> cpuMilliseconds;
        std::vector<double> threadMilliseconds;
    };
    std::vector<Series> series;

    Series& find(const std::string& name);
    const Series* lookup(const std::string& name) const;
};

// Milliseconds since an arbitrary fixed point (a monotonic clock).
double nowMilliseconds();
// Processor milliseconds used by this process so far, all threads together.
double processCpuMilliseconds();
// Processor milliseconds used by the calling thread so far.
double threadCpuMilliseconds();
