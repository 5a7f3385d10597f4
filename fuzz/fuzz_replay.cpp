// Fuzz target: a replay file, as the level list and --replay read it. Whatever it holds, a
// replay read is one the game can play (its level, keys and time steps in range, its events
// within the bound), and written again it reads back the same.
#include <cmath>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "ReplayFile.h"
#include "ReplayStore.h"

namespace {
bool playable(const SReplay& r)
{
    if (r.level < 1 || r.level > 99 || r.events.size() > REPLAY_EVENTS_BOUND || r.levelChecksum.size() != 8)
        return false;
    for (const SGameEvent& e : r.events) {
        if (e.kind >= EVENT_KIND_COUNT)
            return false;
        if ((e.kind == EVENT_KEY_DOWN || e.kind == EVENT_KEY_UP) && !replayableKey(e.key))
            return false;
        if (e.kind == EVENT_TIME_STEP && !(e.seconds >= 0.0 && e.seconds <= 60.0))
            return false;
    }
    return true;
}

bool sameEvents(const SReplay& a, const SReplay& b)
{
    if (a.events.size() != b.events.size())
        return false;
    for (size_t i = 0; i < a.events.size(); ++i) {
        const SGameEvent& x = a.events[i];
        const SGameEvent& y = b.events[i];
        if (x.kind != y.kind || x.key != y.key || x.x != y.x || x.y != y.y || x.seconds != y.seconds)
            return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeScratchFile("replays/fuzz.rpl", data, size);
    SReplay replay;
    std::string reason;
    if (!readReplayFile("replays\\fuzz.rpl", replay, reason)) {
        if (reason.empty()) {
            std::fprintf(stderr, "fuzz: a refused replay without a reason\n");
            __builtin_trap();
        }
        return 0;
    }
    if (!playable(replay)) {
        std::fprintf(stderr, "fuzz: a replay read that the game cannot play\n");
        __builtin_trap();
    }
    SReplay again;
    if (!readReplayText(replayText(replay), again, reason) || again.level != replay.level ||
        again.levelChecksum != replay.levelChecksum || again.result.pushes != replay.result.pushes ||
        again.result.moves != replay.result.moves || !sameEvents(replay, again)) {
        std::fprintf(stderr, "fuzz: the replay written again reads back differently: %s\n", reason.c_str());
        __builtin_trap();
    }
    return 0;
}
