// The one reader of level files: section headers and records of one open file, read by the
// game's rules (CTextLineReader's lines, the section table of LevelSections.h), with every
// line the game would misread, drop or stop at reported with its line number. The game's
// world, the light-map bake and levelc all read level files through it. Plain C++: no GL.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "LevelSections.h"

class CTextLineReader;
struct SRecordNumbers;

// The header line that opens a section.
struct CLevelSectionHeader {
    std::string keyword;   // as written, up to the first ':'
    LevelSection section;  // SECTION_UNKNOWN when the keyword is not in the table
    std::string texture;   // texture field as written; "0" means no texture
    int count;             // the header's record count
    int levelNumber;       // number n of the file maps\levelNN.s3d
    int line;              // line number in that file
};

// One well-formed record: the numbers its section needs, held to the world's range.
struct CLevelRecord {
    static const int MAX_NUMBERS = 12;
    float values[MAX_NUMBERS];
    int valueCount;
    int levelNumber;
    int line;
};

class CLevelFileParser {
public:
    // Where messages go: file, line and text. Without one they go to stderr as
    // "<file>:<line>: <message>".
    using ProblemSink = std::function<void(const std::string& file, int line, const std::string& message)>;

    // Reads the open file (not owned, left open); name is used in messages.
    CLevelFileParser(FILE* file, const std::string& name, int levelNumber, ProblemSink sink = nullptr);
    ~CLevelFileParser();
    CLevelFileParser(const CLevelFileParser&) = delete;
    CLevelFileParser& operator=(const CLevelFileParser&) = delete;

    // The next section header. Records of the previous section that were not asked for are
    // read (and their faults reported) first. A line of fewer than three fields is no
    // header: it is reported and passed over. A count that is no number reads as 0. A
    // keyword outside the table is reported and handed out with SECTION_UNKNOWN, and ends
    // the reading: the game stops there, so nothing after it is read. False at the end.
    bool nextHeader(CLevelSectionHeader& header);

    // The next well-formed record of the section of the last header; false when the
    // section is over. A "player" section has exactly one record whatever its count, and
    // a player record without a view direction or up vector is dropped. A record with too
    // few numbers is reported and dropped (it still counts); a header where a record was
    // expected, or the end of the file, ends the section early with a message, and that
    // header is read next. Places outside the world are held to its edge, with a message.
    bool nextRecord(CLevelRecord& record);

    // True once an unknown keyword has ended the reading; fault() then says why.
    bool stopped() const { return !problem.empty(); }
    const std::string& fault() const { return problem; }
    const std::string& fileName() const { return name; }
    int levelNumber() const { return number; }
    // FNV-1a of the bytes read so far (LevelChecksum.h): of the whole file once nextHeader
    // has returned false without a fault.
    uint32_t checksum() const;

    // Reports a message about the last line read.
    void report(const char* format, ...) const;
    // Hands each skipped line (comments among them) to the observer.
    void setSkippedLineObserver(std::function<void(const char* line, int number)> observer);

private:
    std::unique_ptr<CTextLineReader> lines;
    std::string name;
    int number;
    ProblemSink sink;
    std::string problem;
    // The section being read.
    LevelSection section;
    int sectionLine;
    int needed;
    int wanted;
    int read;

    void reportAt(int line, const std::string& message) const;
    void reportOddFields(const SRecordNumbers& numbers);
    bool keepRecord(CLevelRecord& record);
};

// Opens a level file by its path for the parser: a regular file within the level files'
// size bound. Null, with *problem saying why, otherwise.
FILE* openLevelFile(const std::string& path, std::string* problem);
