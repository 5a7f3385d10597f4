// The performance counter: CLOCK_MONOTONIC in nanoseconds, or a test's own counter.
#include "Clock.h"

#include <ctime>
#include <utility>

namespace {
std::function<int64_t()>& clockOverride()
{
    static std::function<int64_t()> counter;
    return counter;
}
}

int64_t queryPerformanceCounter()
{
    if (clockOverride())
        return clockOverride()();
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int64_t queryPerformanceFrequency()
{
    return 1000000000;
}

void setClockOverride(std::function<int64_t()> counter)
{
    clockOverride() = std::move(counter);
}

std::function<int64_t()> clockOverrideInForce()
{
    return clockOverride();
}
