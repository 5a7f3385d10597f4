// The game's one clock service: a monotonic counter for measuring frames and time steps, the
// calendar for file names and file ages, and the game's own time, which runs only with the
// time steps handed to the game, so that a stream of the same steps plays the same seconds.
// Each part can be replaced or set by tests.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

int64_t queryPerformanceCounter();
int64_t queryPerformanceFrequency();

// Replaces the counter by a function of the caller's (ticks at queryPerformanceFrequency()
// per second). An empty function restores the monotonic system clock.
void setClockOverride(std::function<int64_t()> counter);

// Seconds since the epoch: dates in file names and the ages of files on the disk.
std::time_t calendarNow();
// Replaces the calendar (an empty function restores the system's).
void setCalendarOverride(std::function<std::time_t()> calendar);

// The game's time in whole seconds, in the calendar's units: the calendar time when the game's
// clock began, moved on by every time step since. Played time is the difference of two of its
// readings, so it stands still whenever no steps come (window hidden) and follows the steps
// exactly when they are played back.
std::time_t gameTimeNow();
// The game's time to the fraction of a second since its clock began.
double gameSeconds();
// A time step handed to the game moves its clock on (steps of no time, or not a number, are
// ignored; a step longer than a day counts as a day).
void advanceGameTime(double seconds);
// For tests and replays: the game's clock begins again at the given calendar time.
void restartGameTime(std::time_t start);
