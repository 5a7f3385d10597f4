// Save summaries: the level line of a save file and its modification time.
#include "SaveSummary.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FileTime.h"
#include "Files.h"

namespace {
const char* const SAVE_EXTENSION = ".sav";
// A save starts with the time/moves line, the player line and the level line; comments and
// blank lines between them are skipped. No save has this many lines before its level.
const int MAX_LINES_BEFORE_LEVEL = 12;
const int LEVEL_DATA_LINE = 3;

bool isDataLine(const char* line) {
    while (*line == ' ' || *line == '\t') ++line;
    if (*line == '\0' || *line == '\n' || *line == '\r') return false;
    return !(line[0] == '/' && line[1] == '/');
}

int readLevel(FILE* file) {
    char line[256];
    int dataLines = 0;
    for (int i = 0; i < MAX_LINES_BEFORE_LEVEL && std::fgets(line, sizeof line, file); ++i) {
        if (!isDataLine(line)) continue;
        if (++dataLines < LEVEL_DATA_LINE) continue;
        char* end = nullptr;
        long level = std::strtol(line, &end, 10);
        if (end == line || level < 1 || level > 999) return -1;
        return static_cast<int>(level);
    }
    return -1;
}
}  // namespace

std::string SaveSummary::shownName() const {
    size_t length = std::strlen(SAVE_EXTENSION);
    if (fileName.size() > length &&
        fileName.compare(fileName.size() - length, length, SAVE_EXTENSION) == 0)
        return fileName.substr(0, fileName.size() - length);
    return fileName;
}

std::string SaveSummary::levelText(bool shortForm) const {
    if (level <= 0) return std::string();
    return (shortForm ? "L" : "Level ") + std::to_string(level);
}

std::string SaveSummary::dateText(bool shortForm) const {
    if (!dated) return std::string();
    std::tm local;
    if (localtime_r(&written, &local) == nullptr) return std::string();
    char text[32];
    std::strftime(text, sizeof text, shortForm ? "%m-%d %H:%M" : "%Y-%m-%d %H:%M", &local);
    return text;
}

SaveSummary readSaveSummary(const char* folder, const std::string& fileName) {
    SaveSummary summary{fileName, -1, false, 0};
    std::string path = std::string(folder) + "\\" + fileName;
    summary.dated = gameFileWrittenAt(path.c_str(), summary.written);
    FILE* file = openGameFile(path.c_str(), "r");
    if (file != nullptr) {
        summary.level = readLevel(file);
        std::fclose(file);
    }
    return summary;
}
