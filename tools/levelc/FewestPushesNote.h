// The "// fewest pushes N" note of a compiled level: the fewest pushes that solve the level, as
// the solver proves them, for the game to set a player's pushes against. A level the solver
// cannot prove within its limits gets no note.
#pragma once

#include <string>
#include <vector>

#include "LevelCompiler.h"
#include "LevelSource.h"
#include "PushSolver.h"

class CFewestPushesNote {
public:
    static const char* const PREFIX;  // "// fewest pushes "

    // Adds the note to every compiled level, after its "// start" line. A level whose file in
    // outDir is already this level with a note keeps that note without solving again, so a
    // build that changes nothing costs no search.
    static void addNotes(std::vector<SCompiledLevel>& levels, const std::vector<CLevelSource>& pack,
                         const std::string& outDir, const SSolveLimits& limits);
    // The text with the note put in after the "// start" line (or after the first line).
    static std::string withNote(const std::string& text, int fewest);
    // The text without its note, and the note's number (-1 when there is none).
    static std::string withoutNote(const std::string& text, int& fewest);
};
