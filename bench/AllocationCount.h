// Counts the program's C++ heap allocations (operator new of every form), so the benchmark
// can show how many a frame in play makes. Allocations inside the GL driver go through malloc
// and are not counted.
#pragma once

#include <cstddef>

size_t allocationCount();
