// Counts the program's C++ heap allocations (operator new of every form), so the benchmark
// can show how many a frame in play makes. Allocations inside the GL driver go through malloc
// and are not counted. While tracing is on, the call stack of each allocation is kept (a few
// frames deep, the first distinct stacks only), so that the benchmark can say where they come
// from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

size_t allocationCount();

// Starts keeping the call stacks of the allocations that follow (earlier ones are forgotten).
void startAllocationTrace();
// Stops keeping them and gives each distinct stack seen, its count and its functions'
// names (innermost first, the allocation functions themselves left out).
struct AllocationSite {
    size_t count;
    std::vector<std::string> frames;
};
std::vector<AllocationSite> stopAllocationTrace();
