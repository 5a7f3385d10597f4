// Ranking of high-score results.
#include "HighScoreEntry.h"

bool HighScoreEntry::ranksBefore(const HighScoreEntry& other) const {
    // Levels solved come first: 5 levels in 900 moves ranks before 4 in 100.
    if (level != other.level) return level > other.level;
    if (moves != other.moves) return moves < other.moves;
    return seconds < other.seconds;
}
