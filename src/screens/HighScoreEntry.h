// One line of the high-score list: levels solved, moves and playing time under a name.
#pragma once

#include <string>

struct HighScoreEntry {
    std::string name;
    int level;    // levels solved
    int moves;
    int seconds;  // playing time in whole seconds

    // True when this result ranks strictly before the other one: more levels, then fewer
    // moves, then less time.
    bool ranksBefore(const HighScoreEntry& other) const;
};
