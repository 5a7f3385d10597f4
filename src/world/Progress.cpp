// Reading and writing the progress file.
#include "Progress.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "FileLock.h"
#include "Files.h"
#include "SafeWrite.h"
#include "SizeBound.h"

const char* const CProgress::FILE_NAME = "progress.lst";

namespace {

// A whole decimal number in [low, high]; false for anything else (sign, garbage, overflow).
bool wholeNumber(const char* text, long low, long high, int* out) {
    if (text == nullptr || *text == '\0') return false;
    // strtol reports overflow only through errno, so errno is cleared first; end == text means no
    // digits were read, and a non-null *end rejects trailing text such as "12x".
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno == ERANGE || end == text || *end != '\0' || value < low || value > high) return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

// Starts from a fresh game (level 1 reached, no bests), so a missing file leaves exactly that.
// Accepted lines are "reached:N", "hinted:N", "N:moves:seconds" and "steps:N:cells", in any order.
void CProgress::read(const char* path) {
    reached = 1;
    bests.clear();
    FILE* file = openReadable(path);
    if (file == nullptr) return;
    char line[128];
    int number = 0;
    std::map<int, int> stepsRead;
    std::set<int> hinted;
    while (std::fgets(line, sizeof line, file)) {
        ++number;
        const size_t length = std::strlen(line);
        // A line that filled the buffer without its newline, before end of file, is too long: the
        // rest of it is read away up to the newline so that its tail is not parsed as a line of
        // its own.
        if (length > 0 && line[length - 1] != '\n' && !std::feof(file)) {
            std::fprintf(stderr, "%s:%d: line too long, skipped\n", path, number);
            int c;
            while ((c = std::fgetc(file)) != EOF && c != '\n') {}
            continue;
        }
        line[std::strcspn(line, "\r\n")] = '\0';
        if (line[0] == '\0') continue;
        char* fields[4] = {nullptr, nullptr, nullptr, nullptr};
        int count = 0;
        char* rest = nullptr;
        // At most four fields are taken, so a line with four or more fields matches none of the
        // forms below and is reported as skipped.
        for (char* f = strtok_r(line, ":", &rest); f && count < 4; f = strtok_r(nullptr, ":", &rest))
            fields[count++] = f;
        int level = 0, moves = 0, seconds = 0;
        if (count == 2 && std::strcmp(fields[0], "reached") == 0 && wholeNumber(fields[1], 1, MAX_LEVEL, &level)) {
            reached = level;
        } else if (count == 2 && std::strcmp(fields[0], "hinted") == 0 && wholeNumber(fields[1], 1, MAX_LEVEL, &level)) {
            hinted.insert(level);
        } else if (count == 3 && wholeNumber(fields[0], 1, MAX_LEVEL, &level) &&
                   wholeNumber(fields[1], 0, MAX_COUNT, &moves) && wholeNumber(fields[2], 0, MAX_COUNT, &seconds)) {
            // A repeated best line for the same level replaces its moves and seconds but keeps the
            // steps it already had.
            const int steps = bests.count(level) ? bests[level].steps : -1;
            bests[level] = SLevelBest{moves, seconds, steps};
        } else if (count == 3 && std::strcmp(fields[0], "steps") == 0 && wholeNumber(fields[1], 1, MAX_LEVEL, &level) &&
                   wholeNumber(fields[2], 0, MAX_COUNT, &moves)) {
            // Steps are held apart and attached after the loop, because a steps line may come
            // before the best line of its level.
            stepsRead[level] = moves;
        } else {
            std::fprintf(stderr, "%s:%d: not a progress line, skipped\n", path, number);
        }
    }
    // A read error clears everything read so far through markUnreadable, so the loops below find
    // no bests and write() will refuse to replace the file.
    if (std::ferror(file)) markUnreadable(path, std::strerror(errno));
    std::fclose(file);
    // Cells walked belong to a best that is there.
    for (const auto& entry : stepsRead)
        if (bests.count(entry.first)) bests[entry.first].steps = entry.second;
    for (int level : hinted) {
        const auto best = bests.find(level);
        if (best != bests.end()) best->second.hinted = true;
    }
    // A solved level opens the one after it, whatever the reached line said.
    for (const auto& entry : bests)
        if (entry.first + 1 > reached && entry.first < MAX_LEVEL) reached = entry.first + 1;
}

bool CProgress::write(const char* path) {
    // Another copy of the game may have written since this one read: under the lock the file
    // is read again and both are merged, so neither copy's results are lost.
    CFileLock lock((std::string(path) + ".lock").c_str(), "progress");
    CProgress onDisk;
    onDisk.read(path);
    // Replacing a file that exists but cannot be read would drop whatever it holds, so nothing is
    // written.
    if (onDisk.unreadable) {
        std::fprintf(stderr, "%s: it cannot be read, so it is not replaced; the progress of this game is not kept\n",
                     path);
        return false;
    }
    mergeFrom(onDisk);
    std::string text = "reached:" + std::to_string(reached) + "\n";
    for (const auto& entry : bests)
        text += std::to_string(entry.first) + ":" + std::to_string(entry.second.moves) + ":" +
                std::to_string(entry.second.seconds) + "\n";
    // Steps lines are written only where the cell count is known (not negative).
    for (const auto& entry : bests)
        if (entry.second.steps >= 0)
            text += "steps:" + std::to_string(entry.first) + ":" + std::to_string(entry.second.steps) + "\n";
    for (const auto& entry : bests)
        if (entry.second.hinted) text += "hinted:" + std::to_string(entry.first) + "\n";
    // The atomic writer says on stderr why, when it cannot write.
    return writeFileAtomically(path, text);
}

// Must run before levelSolved, as followLevel calls it, because it compares with the best before
// this solve. Example: best 20 pushes marked hinted; a 20-push solve without hints clears the
// mark, a 25-push solve leaves it, and an 18-push solve sets it to usedHints.
void CProgress::noteHints(int level, int moves, bool usedHints) {
    if (level < 1 || level > MAX_LEVEL) return;
    const auto found = bests.find(level);
    if (found == bests.end() || found->second.moves < 0 || moves < found->second.moves)
        bests[level].hinted = usedHints;
    else if (moves == found->second.moves && !usedHints)
        found->second.hinted = false;
}

void CProgress::levelSolved(int level, int moves, int seconds, int levelCount, int steps) {
    if (level < 1 || level > MAX_LEVEL) return;
    if (moves < 0) moves = 0;
    if (seconds < 0) seconds = 0;
    if (moves > MAX_COUNT) moves = MAX_COUNT;
    if (seconds > MAX_COUNT) seconds = MAX_COUNT;
    // Negative steps are not clamped: they mean the cell count is unknown and never replace a
    // stored one.
    if (steps > MAX_COUNT) steps = MAX_COUNT;
    SLevelBest& best = bests[level];
    // Fewest pushes first, then fewest cells walked.
    const bool fewerPushes = best.moves < 0 || moves < best.moves;
    // Example: best 12 pushes, 40 cells; 12 pushes and 35 cells keeps the pushes and takes 35; 11
    // pushes and 50 cells replaces both. The best time is kept on its own and may come from
    // another solve.
    const bool fewerSteps = steps >= 0 && moves == best.moves && (best.steps < 0 || steps < best.steps);
    if (fewerPushes || fewerSteps) best.steps = steps;
    if (fewerPushes) best.moves = moves;
    if (best.seconds < 0 || seconds < best.seconds) best.seconds = seconds;
    // Solving the last level opens nothing past it, so reached never passes levelCount through
    // this call.
    const int next = level < levelCount ? level + 1 : level;
    if (next > reached) reached = next;
}

void CProgress::mergeFrom(const CProgress& other) {
    if (other.reached > reached) reached = other.reached;
    for (const auto& entry : other.bests) {
        SLevelBest& best = bests[entry.first];
        const SLevelBest& theirs = entry.second;
        // Fewest pushes first, then fewest cells walked, as levelSolved keeps them.
        const bool fewerPushes = theirs.moves >= 0 && (best.moves < 0 || theirs.moves < best.moves);
        const bool fewerSteps = theirs.steps >= 0 && theirs.moves == best.moves &&
                                (best.steps < 0 || theirs.steps < best.steps);
        if (fewerPushes || fewerSteps) best.steps = theirs.steps;
        if (fewerPushes) best.moves = theirs.moves;
        if (theirs.seconds >= 0 && (best.seconds < 0 || theirs.seconds < best.seconds)) best.seconds = theirs.seconds;
    }
}

FILE* CProgress::openReadable(const char* path) {
    unreadable = false;
    // Cleared so that a stale errno is not taken for the reason the open failed; a missing file
    // (ENOENT) is a fresh start, not an error.
    errno = 0;
    FILE* file = openGameFile(path, "r");
    if (file && !withinSizeBound(file, PROGRESS_FILE_BOUND, path)) {
        std::fclose(file);
        file = nullptr;
    }
    if (!file && errno != ENOENT) markUnreadable(path, errno == EFBIG ? "it is too large" : std::strerror(errno));
    return file;
}

void CProgress::markUnreadable(const char* path, const char* why) {
    // Progress falls back to a fresh game so that nothing half-read is used or written.
    unreadable = true;
    reached = 1;
    bests.clear();
    std::fprintf(stderr, "%s: cannot be read (%s); it is kept as it is\n", path, why);
}
