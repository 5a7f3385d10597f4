// A replay: the play of one solved level as the events handed to the game from the level's
// start, with what it needs to be played again (the level's checksum, the settings that steer
// play, the player's view at the start) and its result. Stored as text, one event a line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameEvent.h"

// "coldcrates replay 1": the tag and the format version of the first line.
const char* const REPLAY_FORMAT_TAG = "coldcrates replay";
const int REPLAY_FORMAT_VERSION = 1;
// The most events a replay holds: more than an hour of play at a hundred frames a second.
const std::size_t REPLAY_EVENTS_BOUND = 1000000;

struct SReplayResult {
    int pushes = 0;
    int moves = 0;           // cells walked, pushes included
    double seconds = 0.0;    // the play time of the events
};

struct SReplay {
    int formatVersion = REPLAY_FORMAT_VERSION;
    std::string gameVersion;
    int level = 0;
    std::string levelChecksum;  // eight hexadecimal digits: the level file's checksum
    bool stepMovement = true;
    float lookSensitivity = 1.0f;
    bool invertLook = false;
    float startView[9] = {};    // the player's eye, look-at point and up vector at the start
    SReplayResult result;
    std::vector<SGameEvent> events;
};

// The file's text.
std::string replayText(const SReplay& replay);
// Reads a replay from a file's bytes. False, with a short reason naming the line, for anything
// that is not a whole replay of this format: the events are counted against the bound as they
// are read, never allocated from a claimed count.
bool readReplayText(const std::string& bytes, SReplay& replay, std::string& reason);

// Whether a key may stand in a replay: the keys of play that change nothing outside the world
// (no saving, loading, light-map baking, screenshots or window switching) and never leave play.
bool replayableKey(int key);

// A level file's checksum (LevelChecksum.h) as a replay keeps it.
std::string checksumText(uint32_t checksum);

// Orders results: fewer pushes, then fewer moves, then less time.
bool betterReplayResult(const SReplayResult& a, const SReplayResult& b);
