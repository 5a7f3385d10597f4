// Frame samples and their order statistics.
#include "FrameTimer.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>

double nowMilliseconds()
{
    using namespace std::chrono;
    // The steady clock never goes backward, so differences of two readings are never negative.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double processCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Seconds and nanoseconds become milliseconds: 2 s and 500,000 ns give 2000.5 ms.
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

double threadCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

FrameTimer::Sample FrameTimer::sample(const std::string& name, const std::function<void()>& drawFrame)
{
    glFinish();  // nothing of an earlier frame is counted here
    const double start = nowMilliseconds();
    const double cpuStart = processCpuMilliseconds();
    const double threadStart = threadCpuMilliseconds();
    drawFrame();
    // The second glFinish makes the sample include the GL work drawFrame queued, not only the time
    // spent sending it.
    glFinish();
    const Sample taken{nowMilliseconds() - start, processCpuMilliseconds() - cpuStart,
                       threadCpuMilliseconds() - threadStart};
    // Creates the series on first use. The three vectors grow together, so they always have the
    // same length.
    Series& s = find(name);
    s.threadMilliseconds.push_back(taken.thread);
    s.milliseconds.push_back(taken.wall);
    s.cpuMilliseconds.push_back(taken.process);
    return taken;
}

void FrameTimer::run(const std::string& name, int count, const std::function<void()>& drawFrame)
{
    // Three untimed frames first, so one-off costs of the first frames fall on no sample.
    for (int i = 0; i < 3; ++i) {
        drawFrame();
        glFinish();
    }
    for (int i = 0; i < count; ++i)
        sample(name, drawFrame);
}

double FrameTimer::median(const std::string& name, Clock clock) const
{
    return percentile(name, 0.5, clock);
}

double FrameTimer::percentile(const std::string& name, double fraction, Clock clock) const
{
    const Series* s = lookup(name);
    if (!s || s->milliseconds.empty())
        return 0.0;
    // The chosen series is copied, so sorting leaves the stored samples in the order they were
    // taken.
    std::vector<double> sorted = clock == PROCESS  ? s->cpuMilliseconds
                                 : clock == THREAD ? s->threadMilliseconds
                                                   : s->milliseconds;
    std::sort(sorted.begin(), sorted.end());
    // Rounds to the nearest index. With 5 samples, a fraction of 0.5 gives 2.5 and index 2, the
    // middle; 0.9 gives 4.1 and index 4. The min keeps a fraction above 1 inside the vector.
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

size_t FrameTimer::count(const std::string& name) const
{
    const Series* s = lookup(name);
    return s ? s->milliseconds.size() : 0;
}

FrameTimer::Series& FrameTimer::find(const std::string& name)
{
    for (Series& s : series)
        if (s.name == name)
            return s;
    // The returned reference is used before any other series is added, since a later push_back may
    // move the series.
    series.push_back(Series{name, {}, {}, {}});
    return series.back();
}

const FrameTimer::Series* FrameTimer::lookup(const std::string& name) const
{
    // Never adds a series, so the const queries give 0 for an unknown name.
    for (const Series& s : series)
        if (s.name == name)
            return &s;
    return nullptr;
}
