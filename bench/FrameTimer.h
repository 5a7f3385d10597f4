// Wall-clock timing of whole GL frames: each frame ends with the buffer swap and glFinish, so
// the time includes the rasteriser's work and the copy to the window.
#pragma once

#include <functional>
#include <string>
#include <vector>

class FrameTimer {
public:
    // Times one frame drawn by drawFrame and keeps the sample under the given name.
    void sample(const std::string& name, const std::function<void()>& drawFrame);
    // Times count frames in a row under one name after a few unrecorded warm-up frames.
    void run(const std::string& name, int count, const std::function<void()>& drawFrame);

    // Median, 10th and 90th percentile of a name's samples, in milliseconds (0 when none).
    double median(const std::string& name) const;
    double percentile(const std::string& name, double fraction) const;
    size_t count(const std::string& name) const;

private:
    struct Series {
        std::string name;
        std::vector<double> milliseconds;
    };
    std::vector<Series> series;

    Series& find(const std::string& name);
    const Series* lookup(const std::string& name) const;
};

// Milliseconds since an arbitrary fixed point (a monotonic clock).
double nowMilliseconds();
