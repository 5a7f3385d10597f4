// The recording of one level's play.
#include "ReplayRecorder.h"

#include <cstdio>
#include <utility>

void CReplayRecorder::begin(const SReplay& header, int pushes, int moves)
{
    // The whole header is copied, then its events dropped; the pushes and moves given here are a
    // baseline that finish subtracts.
    replay = header;
    replay.events.clear();
    pushesBefore = pushes;
    movesBefore = moves;
    seconds = 0.0;
    recording = true;
}

void CReplayRecorder::record(const SGameEvent& event)
{
    if (!recording)
        return;
    // Checked before adding, so a recording holds at most REPLAY_EVENTS_BOUND events; the next one
    // abandons it, and later calls return early because recording is false.
    if (replay.events.size() >= REPLAY_EVENTS_BOUND) {
        std::fprintf(stderr, "replay: level %d has been played too long to keep its replay\n", replay.level);
        abandon();
        return;
    }
    if (event.kind == EVENT_TIME_STEP)
        seconds += event.seconds;
    replay.events.push_back(event);
}

void CReplayRecorder::abandon()
{
    recording = false;
    replay.events.clear();
    // clear keeps the capacity of up to a million events; shrink_to_fit asks for that memory back.
    replay.events.shrink_to_fit();
}

SReplay CReplayRecorder::finish(int pushesNow, int movesNow)
{
    SReplay done = std::move(replay);
    // Begun at 12 pushes and finished at 15, the result holds 3.
    done.result.pushes = pushesNow - pushesBefore;
    done.result.moves = movesNow - movesBefore;
    done.result.seconds = seconds;
    recording = false;
    replay = SReplay();
    return done;
}
