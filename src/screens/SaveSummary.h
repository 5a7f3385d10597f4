// What the save list shows of one save file: its name, the level it was made in and when it
// was written. Only the first lines of the file are read; nothing is changed.
#pragma once

#include <ctime>
#include <string>

struct SaveSummary {
    std::string fileName;  // "name.sav"
    int level;             // level the player was in, -1 when the file does not say
    bool dated;            // written holds the time the file was last written
    std::time_t written;

    // "name" without the ".sav" ending.
    std::string shownName() const;
    // "Level 3" (short: "L3"), or "" when unknown.
    std::string levelText(bool shortForm = false) const;
    // "2026-12-12 21:40" in local time (short: "12-12 21:40"), or "" when unknown.
    std::string dateText(bool shortForm = false) const;
};

// Reads the summary of "<folder>\<fileName>".
SaveSummary readSaveSummary(const char* folder, const std::string& fileName);
