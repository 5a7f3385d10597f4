// Collects the events of the level being played, from its start, into a replay.
#pragma once

#include "ReplayFile.h"

class CReplayRecorder {
public:
    // Starts the replay of a level: the header (level, checksum, settings, start view) and the
    // game's pushes and moves so far, from which the level's own are counted.
    void begin(const SReplay& header, int pushesBefore, int movesBefore);
    // Adds an event; a recording that outgrows the bound is given up.
    void record(const SGameEvent& event);
    // Forgets the recording: its level was not played from its start to its end in one go.
    void abandon();
    bool active() const { return recording; }
    int level() const { return replay.level; }
    const SReplay& header() const { return replay; }
    // The finished replay, with the pushes and moves of the game now; the recorder is idle after.
    SReplay finish(int pushesNow, int movesNow);

private:
    bool recording = false;
    SReplay replay;
    int pushesBefore = 0;
    int movesBefore = 0;
    double seconds = 0.0;
};
