// The file "hs.lst": one line per result, "name:levels:moves:seconds", best first. Reading
// and writing are safe for two copies of the game sharing a folder: every write holds an
// exclusive lock on "hs.lst.lock" beside the list, re-reads the list under it and merges.
#pragma once

#include "FileLock.h"

#include <string>
#include <vector>

#include "HighScoreEntry.h"

extern const char* const HIGHSCORE_LIST_FILE;
extern const char* const HIGHSCORE_LOCK_FILE;

enum class HighScoreRead {
    READ,        // the list was read (bad lines reported and passed over)
    MISSING,     // there is no list yet
    UNREADABLE,  // there is something that could not be read: it must never be overwritten
};

// Reads the list. On UNREADABLE, problem says why (entries is then empty).
HighScoreRead readHighScoreFile(std::vector<HighScoreEntry>& entries, std::string& problem);

// Creates an empty list where there is none. Another copy of the game may have written
// its list since this one found none: an existing file (or link) is never touched.
bool createEmptyHighScoreFile();

// Results kept for each number of levels: a world of any length keeps its own best ones
// (the list shows ten), and the list cannot grow without end.
const int HIGHSCORE_KEPT_PER_LEVEL = 10;
// Keeps, in order, the first HIGHSCORE_KEPT_PER_LEVEL results of each level count.
void keepBoundedEntries(std::vector<HighScoreEntry>& entries);

// The list as the file holds it.
std::string highScoreText(const std::vector<HighScoreEntry>& entries);

// Where a result goes in a list ordered best first: after every entry it does not rank before.
size_t highScoreRank(const std::vector<HighScoreEntry>& entries, const HighScoreEntry& result);

// Holds the exclusive lock on the list while it lives (the shared lock-file rules: a lock
// that cannot be had is reported once and the caller goes on without it).
class HighScoreLock : public CFileLock {
public:
    HighScoreLock() : CFileLock(HIGHSCORE_LOCK_FILE, "High scores") {}
};
