// High-resolution monotonic clock, replaceable so that tests can step time frame by frame.
#pragma once

#include <cstdint>
#include <functional>

int64_t queryPerformanceCounter();
int64_t queryPerformanceFrequency();

// Replaces the counter by a function of the caller's (ticks at queryPerformanceFrequency()
// per second). An empty function restores the monotonic system clock.
void setClockOverride(std::function<int64_t()> counter);
// The override in force (empty: the system clock), so that one can be put back after another.
std::function<int64_t()> clockOverrideInForce();
