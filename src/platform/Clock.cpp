// The performance counter (CLOCK_MONOTONIC in nanoseconds), the calendar, and the game's time
// summed from its time steps.
#include "Clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
std::function<int64_t()>& clockOverride()
{
    static std::function<int64_t()> counter;
    return counter;
}

std::function<std::time_t()>& calendarOverride()
{
    static std::function<std::time_t()> calendar;
    return calendar;
}

struct GameTime {
    bool begun = false;
    std::time_t start = 0;
    double seconds = 0.0;
};

GameTime& gameTime()
{
    static GameTime time;
    if (!time.begun) {
        time.begun = true;
        time.start = calendarNow();
    }
    return time;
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

std::time_t calendarNow()
{
    if (calendarOverride())
        return calendarOverride()();
    return std::time(nullptr);
}

void setCalendarOverride(std::function<std::time_t()> calendar)
{
    calendarOverride() = std::move(calendar);
}

std::time_t gameTimeNow()
{
    const GameTime& time = gameTime();
    return time.start + static_cast<std::time_t>(std::floor(time.seconds));
}

double gameSeconds()
{
    return gameTime().seconds;
}

void advanceGameTime(double seconds)
{
    // A step longer than a day is a clock gone wrong (or a damaged replay): it counts as a day.
    const double LONGEST_STEP = 86400.0;
    if (seconds > 0.0 && std::isfinite(seconds))
        gameTime().seconds += std::min(seconds, LONGEST_STEP);
}

void restartGameTime(std::time_t start)
{
    GameTime& time = gameTime();
    time.start = start;
    time.seconds = 0.0;
}
