// CLevelFileReader: lines, headers and records of the level files, and what is reported
// about malformed ones.
#include "LevelFileReader.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files.h"
#include "Level.h"
#include "SizeBound.h"
#include "TextLineReader.h"
#include "WorldRange.h"

const char* const CLevelFileReader::KEYWORDS[SECTION_COUNT] = {"floor", "wall",   "player",         "box",
                                                               "fridge", "door", "static_objects", "light"};
const int CLevelFileReader::NUMBERS_PER_RECORD[SECTION_COUNT] = {12, 12, 9, 3, 4, 5, 3, 4};

namespace {

// Reads up to `wanted` leading numbers of a record; the fields are separated by runs of
// spaces and each must begin with a number (text after it is ignored). Returns how many
// were read.
int parseNumbers(const char* line, float* values, int wanted) {
    int found = 0;
    const char* p = line;
    while (found < wanted) {
        while (*p == ' ') ++p;
        if (*p == '\0' || *p == '\n') break;
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        if (end == p || !std::isfinite(value)) break;
        values[found++] = value;
        while (*p != ' ' && *p != '\0') ++p;
    }
    return found;
}

// A line with a ':' and no leading number is a section header, not a record.
bool looksLikeHeader(const char* line) {
    float ignored;
    return std::strchr(line, ':') != nullptr && parseNumbers(line, &ignored, 1) == 0;
}

std::string trimmed(const char* line) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Splits a header at ':' (runs of ':' count as one, leading ones are skipped) into at
// most three fields. A header that ends in ':' after its texture has an empty count field.
// Returns the number of fields found.
int splitHeader(char* line, char* fields[3]) {
    int found = 0;
    char* at = line;
    while (*at == ':') ++at;
    while (found < 3 && *at != '\0') {
        fields[found++] = at;
        while (*at != ':' && *at != '\0') ++at;
        if (*at == '\0') break;
        *at++ = '\0';
        while (*at == ':') ++at;
        if (found == 2 && *at == '\0') fields[found++] = at;  // "keyword:texture:" ends the line
    }
    return found;
}

// The count field as the format reads it: optional blanks, then the digits up to the first
// other character; no digits read as 0. True when the field held a number.
bool readCount(const char* field, int* count) {
    while (*field == ' ' || *field == '\t') ++field;
    const bool number = (*field >= '0' && *field <= '9') ||
                        ((*field == '-' || *field == '+') && field[1] >= '0' && field[1] <= '9');
    *count = number ? std::atoi(field) : 0;
    return number;
}

}  // namespace

bool CLevel::isSkippedLine(const char* line) {
    if (line == nullptr) return true;
    if (line[0] == '\n') return true;
    if (line[0] == '\0' || line[0] == ' ') return true;
    return std::strlen(line) >= 3 && line[0] == '/' && line[1] == '/';
}

CLevelFileReader::CLevelFileReader(int firstLevel, int lastLevel)
    : nextLevel(firstLevel), lastLevel(lastLevel), lastOpened(0), stopped(false), handle(nullptr),
      levelNumber(0), needed(0), wanted(0), read(0) {}

CLevelFileReader::~CLevelFileReader() { closeFile(); }

const std::string& CLevelFileReader::fileName() const { return name; }

bool CLevelFileReader::openNextFile() {
    if (stopped || nextLevel < 1 || nextLevel > lastLevel || nextLevel > 99) return false;
    char path[] = "maps\\level00.s3d";
    path[10] = static_cast<char>('0' + nextLevel / 10);
    path[11] = static_cast<char>('0' + nextLevel % 10);
    handle = openGameFile(path, "r");
    if (handle && !withinSizeBound(handle, LEVEL_FILE_BOUND, path)) {
        // Too large to be a level: the world ends before it, and a load is told why.
        std::fclose(handle);
        handle = nullptr;
        problem = std::string(path) + " is too large to be a level file";
    }
    if (!handle) {
        stopped = true;
        return false;
    }
    name = path;
    file.reset(new CTextLineReader(handle, path));
    levelNumber = lastOpened = nextLevel++;
    return true;
}

void CLevelFileReader::closeFile() {
    file.reset();
    if (handle) std::fclose(handle);
    handle = nullptr;
}

bool CLevelFileReader::nextHeader(CLevelSectionHeader& header) {
    CLevelRecord unused;
    while (nextRecord(unused)) {
    }
    if (stopped) return false;
    for (;;) {
        if (!file && !openNextFile()) return false;
        if (!file->nextDataLine()) {
            closeFile();
            continue;
        }
        char line[100];
        std::strncpy(line, file->line(), sizeof line - 1);
        line[sizeof line - 1] = '\0';
        char* fields[3];
        int count = 0;
        if (splitHeader(line, fields) < 3) {
            report("header \"%s\" needs keyword:texture:count, section skipped", trimmed(file->line()).c_str());
            continue;
        }
        if (!readCount(fields[2], &count))
            report("header \"%s\" has no record count, read as 0", trimmed(file->line()).c_str());
        int section = 0;
        while (section < SECTION_COUNT && std::strcmp(fields[0], KEYWORDS[section]) != 0) ++section;
        header.keyword = fields[0];
        header.section = section < SECTION_COUNT ? section : SECTION_UNKNOWN;
        header.texture = fields[1];
        header.count = count;
        header.levelNumber = levelNumber;
        header.line = file->lineNumber();
        if (header.section == SECTION_UNKNOWN) {
            // The game ends at an unknown keyword; the caller decides what that means here.
            stopped = true;
            problem = name + " has the unknown section keyword \"" + header.keyword + "\"";
            wanted = read = 0;
            return true;
        }
        keyword = header.keyword;
        needed = NUMBERS_PER_RECORD[section];
        wanted = section == SECTION_PLAYER ? 1 : count;
        read = 0;
        return true;
    }
}

bool CLevelFileReader::nextRecord(CLevelRecord& record) {
    while (read < wanted) {
        if (!file->nextDataLine()) {
            report("the file ends after %d of %d \"%s\" records", read, wanted, keyword.c_str());
            wanted = read = 0;
            return false;
        }
        const int found = parseNumbers(file->line(), record.values, needed);
        if (found < needed) {
            if (looksLikeHeader(file->line())) {
                report("\"%s\" section ends after %d of %d records at \"%s\"", keyword.c_str(), read, wanted,
                       trimmed(file->line()).c_str());
                file->unread();
                wanted = read = 0;
                return false;
            }
            report("\"%s\" record has %d of %d numbers, dropped", keyword.c_str(), found, needed);
            ++read;
            continue;
        }
        ++read;
        // Places, angles and sizes are held to the world's range before anything is built
        // from them: a floor reaching past it would overflow the grid of the puzzle. The
        // player record holds its own view and says so itself.
        if (keyword != KEYWORDS[SECTION_PLAYER]) {
            bool held = false;
            for (int i = 0; i < needed; ++i) record.values[i] = holdToWorld(record.values[i], &held);
            if (held) report("\"%s\" record reaches outside the world, held to its edge", keyword.c_str());
        }
        record.valueCount = needed;
        record.levelNumber = levelNumber;
        record.line = file->lineNumber();
        return true;
    }
    wanted = read = 0;
    return false;
}

void CLevelFileReader::report(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> text(length > 0 ? length + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    if (file) {
        file->report("%s", text.data());
    } else {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), text.data());
    }
}
