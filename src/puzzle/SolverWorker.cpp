// The worker thread: takes the newest job, searches, keeps the answer if nothing newer came.
#include "SolverWorker.h"

#include <chrono>

// stopSearch makes a running search give up at its next poll. The notify then wakes run, which
// sees quitting and returns, so join does not block for the whole search.
CSolverWorker::~CSolverWorker()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        quitting = true;
        stopSearch = true;
    }
    changed.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

uint64_t CSolverWorker::start(const CPushPuzzle& puzzle, const SPuzzleState& from, const SSolveLimits& limits)
{
    // The job holds its own copies of the puzzle, the position and the limits, so the caller's
    // objects may change or go away once start returns.
    std::unique_ptr<SJob> job(new SJob{0, puzzle, from, limits});
    uint64_t ticket;
    {
        std::lock_guard<std::mutex> hold(lock);
        // Tickets only grow, and any ticket other than latest is out of date, so an older search's
        // answer is never kept.
        ticket = ++latest;
        job->ticket = ticket;
        pending = std::move(job);
        stopSearch = true;   // the search under way, if any, is for an older position
        // The thread starts on the first call and then serves every later job.
        if (!thread.joinable()) {
            thread = std::thread(&CSolverWorker::run, this);
        }
    }
    changed.notify_all();
    return ticket;
}

void CSolverWorker::cancel()
{
    std::lock_guard<std::mutex> hold(lock);
    // Raising latest without queuing a job makes every ticket issued so far stale, so answer and
    // waitFor refuse all of them.
    ++latest;
    pending.reset();
    stopSearch = true;
}

bool CSolverWorker::answer(uint64_t ticket, SSolveResult& out) const
{
    std::lock_guard<std::mutex> hold(lock);
    // Ticket 0 is never issued, because latest is raised before it is handed out.
    if (ticket == 0 || answered != ticket || ticket != latest) {
        return false;
    }
    out = result;
    return true;
}

bool CSolverWorker::waitFor(uint64_t ticket, double seconds, SSolveResult& out) const
{
    std::unique_lock<std::mutex> hold(lock);
    const bool done = changed.wait_for(hold, std::chrono::duration<double>(seconds),
                                       [&] { return answered == ticket || ticket != latest; });
    if (!done || answered != ticket || ticket != latest) {
        return false;
    }
    out = result;
    return true;
}

void CSolverWorker::run()
{
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        changed.wait(hold, [&] { return quitting || pending; });
        if (quitting) {
            return;
        }
        std::unique_ptr<SJob> job = std::move(pending);
        // Cleared under the lock for the new job; a start after this point sets it again and stops
        // this search.
        stopSearch = false;
        hold.unlock();
        SSolveLimits limits = job->limits;
        limits.cancel = &stopSearch;
        SSolveResult found = CPushSolver(job->puzzle).solveFrom(job->from, limits);
        hold.lock();
        // A search stopped through stopSearch is dropped here. One that finishes after a newer
        // start also fails the ticket test.
        if (job->ticket == latest && !(found.status == SSolveResult::GAVE_UP && found.reason == "cancelled")) {
            answered = job->ticket;
            result = std::move(found);
        }
        changed.notify_all();
    }
}
