// What the level compiler notes at the top of a level file in comment lines, which the
// loader skips: the level's title ("// Cold Crates level 2: Round the Side") and where the
// player enters it ("// start 3.5 9.5", the centre of the start or entrance cell), and the
// fewest pushes that solve it when the compiler proved them ("// fewest pushes 8").
#pragma once

#include <string>

struct SLevelNotes {
    std::string title;      // empty when the file names none
    bool hasStart = false;
    float startX = 0.0f;
    float startZ = 0.0f;
    int fewestPushes = -1;  // "// fewest pushes 8": the fewest pushes that solve it, -1 when not known
};

// The notes of maps\levelNN.s3d; false when the file cannot be opened. Only the comment lines
// before the first section are read; a damaged line is ignored.
bool readLevelNotes(int levelNumber, SLevelNotes& notes);
// The notes in the text of one comment line; false when the line is none of them.
bool readLevelNoteLine(const char* line, SLevelNotes& notes);
