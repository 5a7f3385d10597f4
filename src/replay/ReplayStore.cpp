// Reading and keeping replay files.
#include "ReplayStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Files.h"
#include "GameFolder.h"
#include "LevelFileReader.h"
#include "SafeWrite.h"
#include "SizeBound.h"

std::string replayGamePath(int levelNumber)
{
    // At most 13 + 11 + 4 characters and the terminator, 29, so any int fits; level 7 gives
    // replays\level07.rpl, level 123 gives replays\level123.rpl.
    char path[32];
    std::snprintf(path, sizeof path, "replays\\level%02d.rpl", levelNumber);
    return path;
}

bool replayExists(int levelNumber)
{
    FILE* file = openOwnGameFile(replayGamePath(levelNumber).c_str());
    if (!file)
        return false;
    // Only opening is tested; the file is closed unread, so a damaged file still counts as there.
    std::fclose(file);
    return true;
}

bool readReplayFile(const std::string& path, SReplay& replay, std::string& reason)
{
    FILE* file = openGameFile(path.c_str(), "rb");
    if (!file) {
        reason = std::string("cannot open it (") + std::strerror(errno) + ")";
        return false;
    }
    // Checked before the loop below, which appends the whole file into one string.
    if (!withinSizeBound(file, REPLAY_FILE_BOUND, path.c_str())) {
        std::fclose(file);
        reason = "it is larger than a replay can be";
        return false;
    }
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    // fread returns 0 both at end of file and on an error; ferror afterwards tells them apart.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        reason = "cannot read it";
        return false;
    }
    return readReplayText(bytes, replay, reason);
}

bool replayFitsLevels(const SReplay& replay, std::string& reason)
{
    const uint32_t checksum = levelChecksum(replay.level);
    // A checksum of 0 stands for a level the game cannot read.
    if (checksum == 0) {
        reason = "the game has no readable level " + std::to_string(replay.level);
        return false;
    }
    // Compared as text, so the stored digits must equal checksumText's form character for
    // character.
    if (checksumText(checksum) != replay.levelChecksum) {
        reason = "it was made on another level " + std::to_string(replay.level) + " than the one this game has";
        return false;
    }
    return true;
}

bool readPlayableReplay(const std::string& path, SReplay& replay, std::string& reason)
{
    // Read into a local so the caller's replay changes only when reading and the level check both
    // succeed.
    SReplay read;
    if (!readReplayFile(path, read, reason) || !replayFitsLevels(read, reason))
        return false;
    replay = read;
    return true;
}

bool keepBestReplay(const SReplay& replay)
{
    const std::string path = replayGamePath(replay.level);
    SReplay there;
    std::string reason;
    // A file there that fails to read, or holds a replay with another checksum, is overwritten; a
    // readable one on the same level keeps its place unless the new result is strictly better, so
    // a tie keeps the old.
    if (replayExists(replay.level)) {
        if (!readReplayFile(path, there, reason))
            std::fprintf(stderr, "replay: %s cannot be read (%s); the new play takes its place\n", path.c_str(),
                         reason.c_str());
        else if (there.levelChecksum == replay.levelChecksum && !betterReplayResult(replay.result, there.result))
            return false;
    }
    std::string problem;
    if (!makeGameFolder("replays", &problem)) {
        std::fprintf(stderr, "replay: the folder replays cannot be made (%s)\n", problem.c_str());
        return false;
    }
    if (!writeFileAtomically(path, replayText(replay))) {
        std::fprintf(stderr, "replay: %s could not be written (%s)\n", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}
