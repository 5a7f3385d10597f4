// Reading the compiler's notes (title, entrance) from the comment lines of a level file.
#include "LevelNotes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files.h"
#include "SizeBound.h"

namespace {

const int MAX_TITLE = 60;         // longer titles are cut; they must fit a menu row
const int MAX_NOTE_LINES = 16;    // the notes stand at the top of the file

}  // namespace

bool readLevelNoteLine(const char* line, SLevelNotes& notes) {
    if (std::strncmp(line, "//", 2) != 0) return false;
    int number = 0, used = 0;
    if (std::sscanf(line, "// Cold Crates level %d: %n", &number, &used) == 1 && used > 0) {
        std::string title(line + used);
        while (!title.empty() && (title.back() == '\n' || title.back() == '\r' || title.back() == ' '))
            title.pop_back();
        // Only printable ASCII: the menu's font has no other glyphs.
        std::string clean;
        for (char c : title)
            if (c >= 32 && c < 127 && static_cast<int>(clean.size()) < MAX_TITLE) clean.push_back(c);
        notes.title = clean;
        return true;
    }
    float x = 0.0f, z = 0.0f;
    if (std::sscanf(line, "// start %f %f", &x, &z) == 2 && std::isfinite(x) && std::isfinite(z) &&
        std::fabs(x) < 1e6f && std::fabs(z) < 1e6f) {
        notes.hasStart = true;
        notes.startX = x;
        notes.startZ = z;
        return true;
    }
    return false;
}

bool readLevelNotes(int levelNumber, SLevelNotes& notes) {
    notes = SLevelNotes();
    if (levelNumber < 1 || levelNumber > 99) return false;
    char path[32];
    std::snprintf(path, sizeof path, "maps\\level%02d.s3d", levelNumber);
    FILE* file = openGameFile(path, "r");
    if (!file) return false;
    // A file too large to be a level is no level: its notes are not looked for.
    if (!withinSizeBound(file, LEVEL_FILE_BOUND, path)) {
        std::fclose(file);
        return false;
    }
    char line[128];
    for (int i = 0; i < MAX_NOTE_LINES && std::fgets(line, sizeof line, file); ++i) {
        // A line longer than the buffer is no note; skip the rest of it.
        if (!std::strchr(line, '\n') && !std::feof(file)) {
            int c;
            while ((c = std::fgetc(file)) != EOF && c != '\n') {}
            continue;
        }
        if (std::strncmp(line, "//", 2) != 0 && line[0] != '\n' && line[0] != '\r') break;
        readLevelNoteLine(line, notes);
    }
    std::fclose(file);
    return true;
}
