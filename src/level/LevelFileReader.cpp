// CLevelFileReader: the series of the game's level files, each read by CLevelFileParser.
#include "LevelFileReader.h"

#include <cstdarg>
#include <cstdio>

#include "Files.h"
#include "FormatMessage.h"
#include "Level.h"
#include "LevelChecksum.h"
#include "SizeBound.h"
#include "TextLineReader.h"

namespace {

// Overwrites the two zeros at indices 10 and 11 with the tens and units digits, so level 7 gives
// "maps\level07.s3d" and level 42 gives "maps\level42.s3d"; callers keep the number within 1 to
// 99.
std::string levelPath(int levelNumber) {
    char path[] = "maps\\level00.s3d";
    path[10] = static_cast<char>('0' + levelNumber / 10);
    path[11] = static_cast<char>('0' + levelNumber % 10);
    return path;
}

}  // namespace

bool CLevel::isSkippedLine(const char* line) { return CTextLineReader::isSkipped(line); }

CLevelFileReader::CLevelFileReader(int firstLevel, int lastLevel)
    : nextLevel(firstLevel), lastLevel(lastLevel), lastOpened(0), stopped(false), handle(nullptr) {}

CLevelFileReader::~CLevelFileReader() { closeFile(); }

bool CLevelFileReader::openNextFile() {
    // Numbers outside 1 to 99 or past lastLevel end the series without setting stopped.
    if (stopped || nextLevel < 1 || nextLevel > lastLevel || nextLevel > 99) return false;
    const std::string path = levelPath(nextLevel);
    handle = openGameFile(path.c_str(), "r");
    if (handle && !withinSizeBound(handle, LEVEL_FILE_BOUND, path.c_str())) {
        // Too large to be a level: the world ends before it, and a load is told why.
        std::fclose(handle);
        handle = nullptr;
        problem = path + " is too large to be a level file";
    }
    // A missing file stops the series with problem left empty, which is how fault() tells a normal
    // end from an early one.
    if (!handle) {
        stopped = true;
        return false;
    }
    name = path;
    file.reset(new CLevelFileParser(handle, path, nextLevel));
    // lastOpened keeps the number for levelCount before nextLevel moves on.
    lastOpened = nextLevel++;
    return true;
}

void CLevelFileReader::closeFile() {
    // The parser reads through handle, so it is destroyed before the handle is closed.
    file.reset();
    if (handle) std::fclose(handle);
    handle = nullptr;
}

bool CLevelFileReader::nextHeader(CLevelSectionHeader& header) {
    for (;;) {
        if (stopped) return false;
        if (!file && !openNextFile()) return false;
        // A header after which the parser stops is still returned, but stopped keeps the next call
        // from reading on.
        if (file->nextHeader(header)) {
            if (file->stopped()) {
                stopped = true;
                problem = file->fault();
            }
            return true;
        }
        // This file has no more headers: close it and loop to open the next.
        closeFile();
    }
}

bool CLevelFileReader::nextRecord(CLevelRecord& record) { return file && file->nextRecord(record); }

void CLevelFileReader::report(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    const std::string text = formatMessage(format, args);
    va_end(args);
    if (file) {
        file->report("%s", text.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), text.c_str());
    }
}

uint32_t levelChecksum(int levelNumber) {
    // 0 stands for a missing or oversized file as well as a bad number.
    if (levelNumber < 1 || levelNumber > 99) return 0;
    const std::string path = levelPath(levelNumber);
    FILE* handle = openGameFile(path.c_str(), "r");
    if (!handle) return 0;
    uint32_t sum = 0;
    if (withinSizeBound(handle, LEVEL_FILE_BOUND, path.c_str())) sum = levelFileChecksum(handle);
    std::fclose(handle);
    return sum;
}
