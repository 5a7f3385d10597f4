// Replay files in the per-user folder's "replays": one per level, the best play kept.
#pragma once

#include <string>

#include "ReplayFile.h"

// "replays\level07.rpl".
std::string replayGamePath(int levelNumber);
// True when the level has a replay file (readable or not).
bool replayExists(int levelNumber);

// Reads a replay file (a game path, or a path of the player's with '/'). False, with the
// reason, for a missing, oversized or damaged file.
bool readReplayFile(const std::string& path, SReplay& replay, std::string& reason);

// Reads a replay for playing on the levels the game has now: also false, with the reason, when
// its level file is missing or differs from the one it was made on.
bool readPlayableReplay(const std::string& path, SReplay& replay, std::string& reason);

// Whether the replay was made on the level file the game has now: false, with the reason, when
// the level is missing or differs.
bool replayFitsLevels(const SReplay& replay, std::string& reason);

// Keeps a replay as its level's when it is better than the one there (fewer pushes, then
// moves, then time); a replay there that cannot be read or was made on another version of
// the level gives way. Written through the atomic writer. True when the file now holds it;
// false when the one there is as good, or (with a message on stderr) when writing failed.
bool keepBestReplay(const SReplay& replay);
