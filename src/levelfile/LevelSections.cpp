// The table of level-file sections.
#include "LevelSections.h"

const SLevelSectionKind LEVEL_SECTIONS[SECTION_COUNT] = {
    {"floor", 12},  // four corners x y z
    {"wall", 12},   // four corners x y z
    {"player", 9},  // eye, look-at point, up vector
    {"box", 3},     // lower corner of the crate
    {"fridge", 4},  // centre, turn about y
    {"door", 5},    // position, orientation, signed opening angle
    {"static_objects", 3},
    {"light", 4},   // position, strength
};

LevelSection levelSectionOf(const std::string& keyword)
{
    for (int section = 0; section < SECTION_COUNT; ++section)
        if (keyword == LEVEL_SECTIONS[section].keyword)
            return static_cast<LevelSection>(section);
    return SECTION_UNKNOWN;
}

const char* levelKeyword(LevelSection section)
{
    return section >= 0 && section < SECTION_COUNT ? LEVEL_SECTIONS[section].keyword : "";
}

int numbersPerRecord(LevelSection section)
{
    return section >= 0 && section < SECTION_COUNT ? LEVEL_SECTIONS[section].numbersPerRecord : 0;
}

std::string knownLevelKeywords()
{
    std::string list;
    for (const SLevelSectionKind& kind : LEVEL_SECTIONS)
        list += (list.empty() ? "" : ", ") + std::string(kind.keyword);
    return list;
}
