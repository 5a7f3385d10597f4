// Solving each level for its note, or taking the note over from an unchanged compiled file.
#include "FewestPushesNote.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "PushPuzzle.h"

const char* const CFewestPushesNote::PREFIX = "// fewest pushes ";

std::string CFewestPushesNote::withNote(const std::string& text, int fewest) {
    // The note ends with a newline so it can sit between two lines.
    const std::string note = PREFIX + std::to_string(fewest) + "\n";
    size_t at = text.find("\n// start ");
    // Goes to the end of the "// start" line when there is one, else to the end of the first line;
    // for "a\n// start 1 2\nb" the note goes in before "b". Text with no newline at all gets the
    // note at its end.
    at = at == std::string::npos ? text.find('\n') : text.find('\n', at + 1);
    if (at == std::string::npos) return text + note;
    return text.substr(0, at + 1) + note + text.substr(at + 1);
}

std::string CFewestPushesNote::withoutNote(const std::string& text, int& fewest) {
    fewest = -1;
    std::istringstream in(text);
    std::string line, rest;
    while (std::getline(in, line)) {
        // Only the first note line is taken out and read; any later one stays in the text.
        if (line.compare(0, std::string(PREFIX).size(), PREFIX) == 0 && fewest < 0) {
            fewest = std::atoi(line.c_str() + std::string(PREFIX).size());
            continue;
        }
        rest += line + "\n";
    }
    // getline's loop added a newline to every line, so one is taken back when the text did not end
    // in one, keeping the rest equal to what the compiler wrote.
    if (!text.empty() && text.back() != '\n' && !rest.empty()) rest.pop_back();
    return rest;
}

void CFewestPushesNote::addNotes(std::vector<SCompiledLevel>& levels, const std::vector<CLevelSource>& pack,
                                 const std::string& outDir, const SSolveLimits& limits) {
    for (size_t i = 0; i < levels.size() && i < pack.size(); ++i) {
        SCompiledLevel& level = levels[i];
        std::ifstream old(outDir + "/" + level.fileName, std::ios::binary);
        if (old) {
            std::ostringstream text;
            text << old.rdbuf();
            int fewest = -1;
            // An old file is reused only when removing its note leaves exactly the newly compiled
            // text and the note had a number; then its whole text, note included, is kept.
            if (withoutNote(text.str(), fewest) == level.text && fewest >= 0) {
                level.text = text.str();
                continue;
            }
        }
        // levels[i] and pack[i] are the same level, paired by index.
        const CPushPuzzle puzzle = CPushPuzzle::fromSource(pack[i]);
        const SSolveResult result = CPushSolver(puzzle).solve(limits);
        if (result.status != SSolveResult::SOLVED) {
            std::cerr << "levelc: " << pack[i].file << ": the fewest pushes are not proved within the limits; "
                      << "no note\n";
            continue;
        }
        level.text = withNote(level.text, static_cast<int>(result.pushes.size()));
    }
}
