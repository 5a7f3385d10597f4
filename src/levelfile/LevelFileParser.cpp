// CLevelFileParser: headers and records of one level file, and what is reported about
// malformed ones.
#include "LevelFileParser.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "FormatMessage.h"
#include "LevelLineFields.h"
#include "SizeBound.h"
#include "TextLineReader.h"
#include "WorldRange.h"

CLevelFileParser::CLevelFileParser(FILE* file, const std::string& name, int levelNumber, ProblemSink sink)
    : lines(new CTextLineReader(file, name.c_str())), name(name), number(levelNumber), sink(std::move(sink)),
      section(SECTION_UNKNOWN), sectionLine(0), needed(0), wanted(0), read(0) {
    // The hook is installed only when a sink is given, so the reader's own messages then reach the
    // sink under the parser's file name; the captured this stays valid because the parser owns the
    // reader and cannot be copied.
    if (this->sink)
        lines->setReportSink([this](int line, const std::string& message) { reportAt(line, message); });
}

CLevelFileParser::~CLevelFileParser() = default;

uint32_t CLevelFileParser::checksum() const { return lines->checksum(); }

void CLevelFileParser::setSkippedLineObserver(std::function<void(const char* line, int number)> observer) {
    lines->setSkippedLineObserver(std::move(observer));
}

bool CLevelFileParser::nextHeader(CLevelSectionHeader& header) {
    CLevelRecord unused;
    // Draining the previous section leaves the reader at a header line and reports faults in
    // records the caller never asked for.
    while (nextRecord(unused)) {
    }
    // After an unknown keyword nothing more is read, even if the caller keeps asking.
    if (stopped()) return false;
    while (lines->nextDataLine()) {
        const std::string text = withoutLineBreak(lines->line());
        const SHeaderFields fields = splitHeaderLine(lines->line());
        // For example "floor:tex" gives two fields and is passed over, and the loop tries the next
        // data line as a header.
        if (fields.fieldCount < 3) {
            report("header \"%s\" needs keyword:texture:count, section skipped", text.c_str());
            continue;
        }
        int count = 0;
        if (!readRecordCount(fields.countText, &count))
            report("header \"%s\" has no record count, read as 0", text.c_str());
        header.keyword = fields.keyword;
        header.section = levelSectionOf(fields.keyword);
        header.texture = fields.texture;
        header.count = count;
        header.levelNumber = number;
        header.line = lines->lineNumber();
        if (header.section == SECTION_UNKNOWN) {
            // The game ends at an unknown keyword; the caller decides what that means here.
            report("unknown section keyword \"%s\", the world ends here (known: %s)", header.keyword.c_str(),
                   knownLevelKeywords().c_str());
            // A non-empty problem makes stopped() true; wanted and read at 0 make the next
            // nextRecord return false at once.
            problem = name + " has the unknown section keyword \"" + header.keyword + "\"";
            wanted = read = 0;
            return true;
        }
        // A negative wanted keeps nextRecord's loop from running, so no records are read; a player
        // section ignores its count.
        if (count < 0 && header.section != SECTION_PLAYER)
            report("header \"%s\" has a negative count, no records read", text.c_str());
        section = header.section;
        sectionLine = header.line;
        needed = numbersPerRecord(section);
        wanted = section == SECTION_PLAYER ? 1 : count;
        read = 0;
        return true;
    }
    return false;
}

bool CLevelFileParser::nextRecord(CLevelRecord& record) {
    const char* keyword = levelKeyword(section);
    // read counts dropped records too, so wanted bounds the lines taken, not the records kept.
    while (read < wanted) {
        if (!lines->nextDataLine()) {
            // The message names the header's line, where the count was promised, rather than the
            // end of the file.
            reportAt(sectionLine, "the file ends after " + std::to_string(read) + " of " + std::to_string(wanted) +
                                      " \"" + keyword + "\" records announced here");
            wanted = read = 0;
            return false;
        }
        const SRecordNumbers numbers = readRecordNumbers(lines->line(), record.values, needed);
        // A short line with a ':' and no leading number is the next header: after 2 of 3 announced
        // records, "wall:brick:4" is unread and nextHeader hands it out.
        if (numbers.found < needed && looksLikeHeader(lines->line())) {
            report("\"%s\" section ends after %d of %d records at \"%s\"", keyword, read, wanted,
                   withoutLineBreak(lines->line()).c_str());
            lines->unread();
            wanted = read = 0;
            return false;
        }
        reportOddFields(numbers);
        if (numbers.found < needed) {
            // With a tab the tab message from reportOddFields already explains the short record,
            // so no field is named.
            const std::string why = numbers.stoppedAt.empty() || numbers.hasTab
                                        ? std::string()
                                        : " (\"" + numbers.stoppedAt + "\" is not a number)";
            report("\"%s\" record has %d of %d numbers%s, dropped", keyword, numbers.found, needed, why.c_str());
            // A dropped record still uses up one of the announced count.
            ++read;
            continue;
        }
        ++read;
        // A record keepRecord rejects, such as a player record without a view, moves on to the
        // next line.
        if (keepRecord(record)) return true;
    }
    wanted = read = 0;
    return false;
}

// Places, angles and sizes are held to the world's range before anything is built from
// them: a floor reaching past it would overflow the grid of the puzzle. A player record
// must also give a view.
bool CLevelFileParser::keepRecord(CLevelRecord& record) {
    const char* keyword = levelKeyword(section);
    bool held = false;
    // Every needed value is held, and one message is given when any of them moved.
    for (int i = 0; i < needed; ++i) record.values[i] = holdToWorld(record.values[i], &held);
    if (held) report("\"%s\" record reaches outside the world, held to its edge", keyword);
    if (section == SECTION_PLAYER && !usableView(record.values)) {
        report("\"player\" record has no view direction or no up vector, dropped");
        return false;
    }
    // valueCount, level and line are set only on records that are kept.
    record.valueCount = needed;
    record.levelNumber = number;
    record.line = lines->lineNumber();
    return true;
}

// What the game reads otherwise than it is written: the reading stands, the line is named.
void CLevelFileParser::reportOddFields(const SRecordNumbers& numbers) {
    if (numbers.hasTab) report("a tab is not a separator for the game: use spaces");
    if (numbers.hasCarriageReturn) report("carriage return inside the line: write plain line feeds");
    // A tab or carriage return already explains a part-read field such as "1.5\t2", so no second
    // message is given for it.
    if (!numbers.partlyRead.empty() && !numbers.hasTab && !numbers.hasCarriageReturn)
        report("\"%s\" is not a number: only its leading number is read", numbers.partlyRead.c_str());
}

void CLevelFileParser::report(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    const std::string text = formatMessage(format, args);
    va_end(args);
    reportAt(lines->lineNumber(), text);
}

void CLevelFileParser::reportAt(int line, const std::string& message) const {
    // A sink replaces stderr entirely; messages never go to both.
    if (sink) {
        sink(name, line, message);
        return;
    }
    std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), line, message.c_str());
}

FILE* openLevelFile(const std::string& path, std::string* problem) {
    struct stat info;
    // stat comes before fopen so a FIFO is rejected without opening it, since opening one could
    // block.
    if (stat(path.c_str(), &info) != 0) {
        *problem = "cannot open the level file: " + std::string(std::strerror(errno));
        return nullptr;
    }
    // A FIFO or a device would block the reader or never end.
    if (!S_ISREG(info.st_mode)) {
        *problem = "not a regular file";
        return nullptr;
    }
    // Binary mode hands every byte to the reader and the checksum unchanged; the reader itself
    // turns CR LF into line feeds.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        *problem = "cannot open the level file: " + std::string(std::strerror(errno));
        return nullptr;
    }
    if (!withinSizeBound(file, LEVEL_FILE_BOUND, path.c_str())) {
        std::fclose(file);
        *problem = "larger than the " + std::to_string(LEVEL_FILE_BOUND >> 20) + " MiB a level file can hold";
        return nullptr;
    }
    return file;
}
