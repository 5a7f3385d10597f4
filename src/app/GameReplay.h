// Replays in the running game: the play of each level is recorded from the level's start and
// kept in "replays" when the level is solved (the best per level); a replay is watched by
// handing its events to the game in place of the player's, with the world's files untouched.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "KeyState.h"
#include "ReplayRecorder.h"

class CGame;

class CGameReplay {
public:
    CGameReplay();
    ~CGameReplay();
    CGameReplay(const CGameReplay&) = delete;
    CGameReplay& operator=(const CGameReplay&) = delete;

    // Recording. Before the game takes an event: notes a level started (or solved: its replay
    // is kept) since the last event, and the walking keys let go meanwhile.
    void beforeEvent(CGame& game);
    // After the game took an event: recorded when it came and left in play.
    void afterEvent(CGame& game, const SGameEvent& event, int stateBefore);
    // The time step of a frame about to be drawn: the seconds since the previous frame.
    SGameEvent frameStep();
    bool recording() const { return recorder.active(); }

    // Watching. Starts the replay's level afresh and plays the replay in it; exitWhenDone ends
    // the program when the replay has been played (status 0 when every crate of the level is
    // stored, 1 when not). False, with the reason, when the game has no such level.
    bool startWatch(CGame& game, const SReplay& replay, bool exitWhenDone, std::string& reason);
    bool watching() const { return watch != nullptr; }
    // An event from the player while watching is dropped, except Escape, which stops watching.
    // True when the game may take it.
    bool takesLiveEvent(CGame& game, const SGameEvent& event);
    // One frame of watching, in place of the game's own frame (draws, and plays the events due).
    void watchFrame(CGame& game);
    // Stops watching and goes back to the level list.
    void stopWatch(CGame& game);
    // Every crate of the level stands in a fridge.
    static bool levelStored(const CGame& game, int levelNumber);

private:
    struct SWatch;
    CReplayRecorder recorder;
    const void* seenPlayer = nullptr;
    bool heldBefore[HELD_KEY_COUNT] = {};
    int64_t lastFrameCount = 0;
    bool framesCounted = false;
    std::unique_ptr<SWatch> watch;

    bool levelStartsHere(const CGame& game) const;
    void beginRecording(CGame& game);
    bool settingsChanged(const CGame& game) const;
    void recordLetGoKeys();
    bool playOneStep(CGame& game);
    void endOfReplay(CGame& game);
    void restoreAfterWatch(CGame& game);
};
