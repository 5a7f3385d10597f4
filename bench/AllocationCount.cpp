// Replacements of the global allocation functions that count each call and, while a trace
// runs, keep each call's stack.
#include "AllocationCount.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Counts every operator new call of any form; relaxed order is enough because only the running
// total is ever read.
std::atomic<size_t> allocations{0};

// A fixed table, filled without allocating: the tracer must not count itself.
const int TRACE_DEPTH = 10;
const int TRACE_SITES = 32;
// One distinct call stack and how many allocations came through it; frames holds only the first
// depth entries.
struct Stack {
    void* frames[TRACE_DEPTH];
    int depth;
    size_t count;
};
// At most TRACE_SITES stacks are kept; stacks first seen after the table is full are dropped,
// though their allocations still count in allocations.
Stack sites[TRACE_SITES];
int siteCount = 0;
std::atomic<bool> tracing{false};
// Set while this thread records, so an allocation made during recording returns at once instead of
// re-entering record.
thread_local bool insideTrace = false;

void record()
{
    if (!tracing.load(std::memory_order_relaxed) || insideTrace)
        return;
    insideTrace = true;
    void* frames[TRACE_DEPTH + 2];
    // Two extra frames are asked for and then skipped. If backtrace returns 12, depth is 10 and
    // frames from index 2 on are kept; a result of 2 or fewer gives a depth of 0 or less, and
    // nothing is kept.
    const int depth = backtrace(frames, TRACE_DEPTH + 2) - 2;  // leave out record and allocate
    if (depth > 0) {
        int i = 0;
        // Linear search for a kept stack with the same depth and the same return addresses.
        for (; i < siteCount; ++i)
            if (sites[i].depth == depth && std::memcmp(sites[i].frames, frames + 2, depth * sizeof(void*)) == 0)
                break;
        if (i < siteCount) {
            ++sites[i].count;
        } else if (siteCount < TRACE_SITES) {
            std::memcpy(sites[siteCount].frames, frames + 2, depth * sizeof(void*));
            sites[siteCount].depth = depth;
            sites[siteCount].count = 1;
            ++siteCount;
        }
    }
    insideTrace = false;
}

void* allocate(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    record();
    // A zero size is turned into one byte, so the result is a distinct non-null pointer as
    // operator new requires, even where malloc(0) could return null.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* allocateNoThrow(std::size_t size) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    record();
    // The nothrow forms report failure by returning null instead of throwing.
    return std::malloc(size ? size : 1);
}

// The function an address lies in, demangled when it can be ("?" when it has no symbol:
// the program is linked with its symbols exported for this).
std::string functionName(void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_sname)
        return "?";
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info.dli_sname;
    std::free(demangled);
    return name;
}
}  // namespace

size_t allocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

void startAllocationTrace()
{
    // Earlier entries are not cleared; resetting siteCount lets new stacks overwrite them.
    siteCount = 0;
    tracing.store(true);
}

std::vector<AllocationSite> stopAllocationTrace()
{
    // Tracing stops before the result is built, so the vector and string allocations below are
    // neither recorded nor change the table while it is read.
    tracing.store(false);
    std::vector<AllocationSite> result;
    for (int i = 0; i < siteCount; ++i) {
        AllocationSite site{sites[i].count, {}};
        for (int f = 0; f < sites[i].depth; ++f)
            site.frames.push_back(functionName(sites[i].frames[f]));
        result.push_back(site);
    }
    return result;
}

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
// Every delete form hands the pointer to free, matching the malloc in allocate and
// allocateNoThrow.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
