// Reading level files into plain section headers and records, without textures, models
// or GL, so that the game's loader and the headless light-map bake read the files by the
// same rules. Messages about malformed lines go to stderr as "<file>:<line>: <message>".
#pragma once

#include <cstdio>
#include <memory>
#include <string>

class CTextLineReader;

// The header line that opens a section.
struct CLevelSectionHeader {
    std::string keyword;  // as written, up to the first ':'
    int section;          // index in the keyword table, -1 when the keyword is not in it
    std::string texture;  // texture field as written; "0" means no texture
    int count;            // the header's record count
    int levelNumber;      // number n of the file maps\levelNN.s3d
    int line;             // line number in that file
};

// One well-formed record: the numbers its section needs.
struct CLevelRecord {
    static const int MAX_NUMBERS = 12;
    float values[MAX_NUMBERS];
    int valueCount;
    int levelNumber;
    int line;
};

class CLevelFileReader {
public:
    enum Section {
        SECTION_FLOOR,
        SECTION_WALL,
        SECTION_PLAYER,
        SECTION_BOX,
        SECTION_FRIDGE,
        SECTION_DOOR,
        SECTION_STATIC,
        SECTION_LIGHT,
        SECTION_COUNT,
        SECTION_UNKNOWN = -1,
    };
    static const char* const KEYWORDS[SECTION_COUNT];      // "floor" ... "light", in table order
    static const int NUMBERS_PER_RECORD[SECTION_COUNT];

    // Reads maps\levelNN.s3d from the working directory for NN = first, first + 1, ...
    // up to last, stopping at the first number whose file cannot be opened.
    explicit CLevelFileReader(int firstLevel = 1, int lastLevel = 99);
    ~CLevelFileReader();
    CLevelFileReader(const CLevelFileReader&) = delete;
    CLevelFileReader& operator=(const CLevelFileReader&) = delete;

    // The next section header, opening the next file of the series when one ends. Records
    // of the previous section that were not asked for are read (and their faults
    // reported) first. A header without three fields or without a count is reported and
    // passed over. A keyword outside the table is handed out with section -1 and ends the
    // reading: the game stops there, so nothing after it is read. False at the end.
    bool nextHeader(CLevelSectionHeader& header);

    // The next well-formed record of the section of the last header; false when the
    // section is over. A "player" section has exactly one record whatever its count. A
    // record with too few numbers is reported and dropped (it still counts); a header
    // where a record was expected, or the end of the file, ends the section early with a
    // message, and that header is read next.
    bool nextRecord(CLevelRecord& record);

    // Number of the last level file opened; 0 when none could be.
    int levelCount() const { return lastOpened; }
    // Why the series ended early: an unknown section keyword or a level file too large to
    // read. Empty when it ended at the first missing file, as a world does.
    const std::string& fault() const { return problem; }
    // Name of the file being read ("maps\levelNN.s3d"), empty before the first.
    const std::string& fileName() const;
    // Writes "<file>:<line of the last line read>: <message>" to stderr.
    void report(const char* format, ...) const;

private:
    int nextLevel;
    int lastLevel;
    int lastOpened;
    bool stopped;
    FILE* handle;
    std::unique_ptr<CTextLineReader> file;
    std::string name;
    std::string problem;
    // The section being read.
    std::string keyword;
    int levelNumber;
    int needed;
    int wanted;
    int read;

    bool openNextFile();
    void closeFile();
};
