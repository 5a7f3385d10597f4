// Replays in the running game: the play of each level is recorded from the level's start, as
// the events handed to the game, and kept in "replays" when the level is solved (the best per
// level); a replay is watched by handing its events to the game in place of the player's, with
// the player's files untouched.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ReplayRecorder.h"

class CGame;

class CGameReplay {
public:
    // Watches the game's input door for this game's recording.
    CGameReplay();
    ~CGameReplay();
    CGameReplay(const CGameReplay&) = delete;
    CGameReplay& operator=(const CGameReplay&) = delete;

    // Recording: every event handed to the game, seen before the game takes it. A level that
    // started (or was solved: its replay is kept) since the last event is noted first; an event
    // is recorded once the next one shows it was taken in play and left the game in play.
    void observe(CGame& game, const SGameEvent& event);
    bool recording() const { return recorder.active(); }

    // Watching. Starts the replay's level afresh and plays the replay in it, a time step of the
    // replay for each of the window's (exitWhenDone: several, and the program ends when the
    // replay has been played, with status 0 when every crate of its level is stored, else 1).
    // False, with the reason, when the game has no such level.
    bool startWatch(CGame& game, const SReplay& replay, bool exitWhenDone, std::string& reason);
    bool watching() const { return watch != nullptr; }
    // An event from the window while watching: a time step plays the replay on, Escape stops
    // watching, a new window size is taken, anything else is dropped. True when the game may
    // take the event itself.
    bool takesLiveEvent(CGame& game, const SGameEvent& event);
    // Stops watching and goes back to the level list.
    void stopWatch(CGame& game);
    // Every crate of the level stands still in a fridge.
    static bool levelStored(const CGame& game, int levelNumber);

private:
    struct SWatch;
    CReplayRecorder recorder;
    const void* seenPlayer = nullptr;
    int unreadableLevel = 0;    // a level whose file could not be read for its checksum (said once)
    bool eventPending = false;  // the last event seen, waiting to be known as taken in play
    SGameEvent pendingEvent;
    int pendingStateBefore = 0;
    std::unique_ptr<SWatch> watch;

    bool levelStartsHere(const CGame& game) const;
    void beginRecording(CGame& game);
    bool settingsChanged(const CGame& game) const;
    void watchFrame(CGame& game, const SGameEvent& liveStep);
    bool playOneStep(CGame& game);
    void endOfReplay(CGame& game);
    void restoreAfterWatch(CGame& game);
};

// W in the level list: the level's best play, watched in the game; a replay that cannot be
// played keeps the list, with the reason under it and on stderr.
void watchReplayOfLevel(CGame& game, int levelNumber);
