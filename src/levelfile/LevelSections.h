// The sections a level file may hold: the one table of their keywords and of the numbers
// each record of them needs, read by the game, the light-map bake and levelc, and written
// by levelc's compiler.
#pragma once

#include <string>

// In table order: the order in which a header's keyword is compared with the words.
enum LevelSection {
    SECTION_FLOOR,
    SECTION_WALL,
    SECTION_PLAYER,
    SECTION_BOX,
    SECTION_FRIDGE,
    SECTION_DOOR,
    SECTION_STATIC,
    SECTION_LIGHT,
    SECTION_COUNT,
    SECTION_UNKNOWN = -1,
};

struct SLevelSectionKind {
    const char* keyword;   // as written in a header ("floor", "static_objects", ...)
    int numbersPerRecord;  // numbers the record of this section needs; more are ignored
};

extern const SLevelSectionKind LEVEL_SECTIONS[SECTION_COUNT];

// The section of a keyword, compared exactly; SECTION_UNKNOWN when it is not in the table.
LevelSection levelSectionOf(const std::string& keyword);
// The keyword of a section of the table.
const char* levelKeyword(LevelSection section);
int numbersPerRecord(LevelSection section);
// "floor, wall, ..., light": the known words, for messages.
std::string knownLevelKeywords();
