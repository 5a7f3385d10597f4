// The player's progress over games: the furthest level reached and the best moves and time of
// each solved level, kept in "progress.lst" beside the high-score list. One line "reached:N",
// then one line "level:pushes:seconds" per solved level, for a level whose cells walked are
// known a line "steps:level:cells", and a line "hinted:level" for each level whose best
// pushes came from a solve that used hints (a reader that knows no such line skips it, and
// the bests stay as they were).
#pragma once

#include <cstdio>
#include <map>

struct SLevelBest {
    int moves = -1;    // fewest pushes that solved the level, -1 before it was solved
    int seconds = -1;  // shortest time that solved it
    int steps = -1;    // cells walked in the best solve (fewest pushes, then fewest cells), -1 unknown
    bool hinted = false;  // the fewest pushes were made with the help of hints
};

class CProgress {
public:
    static const char* const FILE_NAME;

    int reached = 1;                 // the levels 1..reached are open in the level list
    std::map<int, SLevelBest> bests;  // by level number

    // Reads the file; a missing file is a fresh start, a damaged line is reported and skipped.
    void read(const char* path = FILE_NAME);
    // Under a lock beside the file: reads the file again, merges it into this progress (the
    // best of both per level, the furthest reached) and writes the result beside the file,
    // renaming it over the file, so a failed write keeps the old file. A file that exists
    // but cannot be read is never replaced.
    bool write(const char* path = FILE_NAME);
    // Takes the better result of each level and the further reached level from other.
    void mergeFrom(const CProgress& other);
    // The file was there but could not be read (the last read): it must not be replaced.
    bool unreadable = false;

    // A level solved in moves pushes, seconds and steps cells walked (-1: not counted): the
    // next level is reached, better counts kept.
    void levelSolved(int level, int moves, int seconds, int levelCount, int steps = -1);
    // Called just before levelSolved for the same solve: whether it used hints. A best made
    // with hints keeps its mark only while no solve without hints does as well.
    void noteHints(int level, int moves, bool usedHints);

    static const int MAX_LEVEL = 99;
private:
    FILE* openReadable(const char* path);
    void markUnreadable(const char* path, const char* why);

public:
    static const int MAX_COUNT = 999999999;
};
