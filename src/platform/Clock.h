// High-resolution monotonic clock, replaceable so that tests can step time frame by frame.
#pragma once

#include <cstdint>

int64_t queryPerformanceCounter();
int64_t queryPerformanceFrequency();
