// A search on a thread of its own, so that the game's frames never wait for it. One search
// runs at a time; starting a new one cancels the one before, whose answer is then dropped:
// an answer only ever applies to the position its search was started for.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "PushSolver.h"

class CSolverWorker {
public:
    CSolverWorker() = default;
    ~CSolverWorker();
    CSolverWorker(const CSolverWorker&) = delete;
    CSolverWorker& operator=(const CSolverWorker&) = delete;

    // Starts searching `from`; returns the ticket that names this search.
    uint64_t start(const CPushPuzzle& puzzle, const SPuzzleState& from, const SSolveLimits& limits);
    // Forgets any search under way (its answer will never be given).
    void cancel();
    // The answer of search `ticket`, once it has finished; false while it runs or when a
    // newer search has replaced it.
    bool answer(uint64_t ticket, SSolveResult& out) const;
    // Waits up to `seconds` for the answer of `ticket` (for tests and tools, never a frame).
    bool waitFor(uint64_t ticket, double seconds, SSolveResult& out) const;

private:
    struct SJob {
        uint64_t ticket;
        CPushPuzzle puzzle;
        SPuzzleState from;
        SSolveLimits limits;
    };
    void run();

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::thread thread;
    std::unique_ptr<SJob> pending;
    std::atomic<bool> stopSearch{false};
    bool quitting = false;
    uint64_t latest = 0;          // ticket of the newest search asked for
    uint64_t answered = 0;        // ticket whose answer is held in `result`
    SSolveResult result;
};
