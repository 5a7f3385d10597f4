// Reading, writing and locking "hs.lst".
#include "HighScoreFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "Files.h"
#include "HighScoreScreen.h"
#include "SizeBound.h"

const char* const HIGHSCORE_LIST_FILE = "hs.lst";
const char* const HIGHSCORE_LOCK_FILE = "hs.lst.lock";

namespace {

// What is kept of the numbers after the name: three numbers fit many times over.
const size_t NUMBERS_KEPT = 64;

// Leading decimal digits of a piece (with an optional sign), 0 when there are none;
// values beyond the int range are clamped.
int leadingNumber(const char* piece)
{
    if (piece == nullptr)
        return 0;
    long value = std::strtol(piece, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// One line of the list, read to its end whatever its length: the name (the text before the
// first ':' or carriage return, leading ':' passed over) is kept up to the longest name the
// game lets a player type, the numbers after it in full. False at the end of the file.
struct ListLine {
    std::string name;
    std::string numbers;
    size_t length = 0;
    bool nameCut = false;
};

bool readListLine(FILE* file, ListLine& line)
{
    line = ListLine();
    enum { LEADING, NAME, NUMBERS } part = LEADING;
    int c;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF && c != '\n') {
        any = true;
        ++line.length;
        if (part == LEADING && c == ':')
            continue;
        if (part != NUMBERS && (c == ':' || c == '\r')) {
            part = NUMBERS;
            // The carriage return ends the name but belongs to nothing.
            if (c == '\r')
                continue;
        }
        if (part == NUMBERS) {
            if (c != '\r' && line.numbers.size() < NUMBERS_KEPT)
                line.numbers.push_back(static_cast<char>(c));
            continue;
        }
        part = NAME;
        if (c == '\0')
            continue;
        if (line.name.size() < static_cast<size_t>(HIGHSCORE_NAME_MAX))
            line.name.push_back(static_cast<char>(c));
        else
            line.nameCut = true;
    }
    return any || c == '\n';
}

void parseList(FILE* file, std::vector<HighScoreEntry>& entries)
{
    ListLine line;
    int lineNumber = 0;
    while (readListLine(file, line)) {
        ++lineNumber;
        if (line.nameCut)
            std::fprintf(stderr, "High scores: %s:%d: overlong line shortened: the name is cut to %d characters\n",
                         HIGHSCORE_LIST_FILE, lineNumber, HIGHSCORE_NAME_MAX);
        if (line.length <= 1)
            continue;  // an empty line, or a single character, holds no entry
        if (line.name.empty()) {
            std::fprintf(stderr, "High scores: %s:%d: line without a name skipped\n", HIGHSCORE_LIST_FILE,
                         lineNumber);
            continue;
        }
        HighScoreEntry entry;
        entry.name = line.name;
        std::vector<char> numbers(line.numbers.begin(), line.numbers.end());
        numbers.push_back('\0');
        char* saveptr = nullptr;
        entry.level = leadingNumber(strtok_r(numbers.data(), ":", &saveptr));
        entry.moves = leadingNumber(strtok_r(nullptr, ":", &saveptr));
        entry.seconds = leadingNumber(strtok_r(nullptr, ":", &saveptr));
        entries.push_back(entry);
    }
}

}  // namespace

HighScoreRead readHighScoreFile(std::vector<HighScoreEntry>& entries, std::string& problem)
{
    entries.clear();
    // The list is the game's own file: a link in its place is not followed.
    FILE* file = openOwnGameFile(HIGHSCORE_LIST_FILE);
    if (!file) {
        if (errno == ENOENT)
            return HighScoreRead::MISSING;
        problem = errno == ELOOP ? "it is a symbolic link" : errno == EINVAL ? "it is not a regular file"
                                                                            : std::strerror(errno);
        return HighScoreRead::UNREADABLE;
    }
    if (!withinSizeBound(file, HIGHSCORE_FILE_BOUND, HIGHSCORE_LIST_FILE)) {
        std::fclose(file);
        problem = "it is larger than " + std::to_string(HIGHSCORE_FILE_BOUND) + " bytes";
        return HighScoreRead::UNREADABLE;
    }
    parseList(file, entries);
    keepBoundedEntries(entries);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        entries.clear();
        problem = std::strerror(error);
        return HighScoreRead::UNREADABLE;
    }
    return HighScoreRead::READ;
}

bool createEmptyHighScoreFile()
{
    const int fd = ::open(nativePath(HIGHSCORE_LIST_FILE).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
}

void keepBoundedEntries(std::vector<HighScoreEntry>& entries)
{
    std::map<int, int> keptOfLevel;
    std::vector<HighScoreEntry> kept;
    for (const HighScoreEntry& entry : entries)
        if (++keptOfLevel[entry.level] <= HIGHSCORE_KEPT_PER_LEVEL)
            kept.push_back(entry);
    entries.swap(kept);
}

std::string highScoreText(const std::vector<HighScoreEntry>& entries)
{
    std::string text;
    for (const HighScoreEntry& entry : entries)
        text += entry.name + ":" + std::to_string(entry.level) + ":" + std::to_string(entry.moves) + ":" +
                std::to_string(entry.seconds) + "\n";
    return text;
}

size_t highScoreRank(const std::vector<HighScoreEntry>& entries, const HighScoreEntry& result)
{
    size_t position = 0;
    while (position < entries.size() && !result.ranksBefore(entries[position]))
        ++position;
    return position;
}

