// The player's progress over games: the furthest level reached and the best moves and time of
// each solved level, kept in "progress.lst" beside the high-score list. One line "reached:N",
// then one line "level:pushes:seconds" per solved level, for a level whose cells walked are
// known a line "steps:level:cells", and a line "hinted:level" for each level whose best
// pushes came from a solve that used hints (a reader that knows no such line skips it, and
// the bests stay as they were).
#pragma once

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
    // Writes beside the file and renames over it, so a failed write keeps the old file.
    bool write(const char* path = FILE_NAME) const;

    // A level solved in moves pushes, seconds and steps cells walked (-1: not counted): the
    // next level is reached, better counts kept.
    void levelSolved(int level, int moves, int seconds, int levelCount, int steps = -1);
    // Called just before levelSolved for the same solve: whether it used hints. A best made
    // with hints keeps its mark only while no solve without hints does as well.
    void noteHints(int level, int moves, bool usedHints);

    static const int MAX_LEVEL = 99;
    static const int MAX_COUNT = 999999999;
};
