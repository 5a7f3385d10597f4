// The game's level files maps\level01.s3d, maps\level02.s3d, ... read one after another as
// one world, each through the level-file reader (CLevelFileParser), so that the game's
// loader, the check before a new world and the headless light-map bake read them alike.
// Messages about malformed lines go to stderr as "<file>:<line>: <message>".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "LevelFileParser.h"

class CLevelFileReader {
public:
    // Reads maps\levelNN.s3d from the working directory for NN = first, first + 1, ...
    // up to last, stopping at the first number whose file cannot be opened.
    explicit CLevelFileReader(int firstLevel = 1, int lastLevel = 99);
    ~CLevelFileReader();
    CLevelFileReader(const CLevelFileReader&) = delete;
    CLevelFileReader& operator=(const CLevelFileReader&) = delete;

    // The next section header, opening the next file of the series when one ends (see
    // CLevelFileParser::nextHeader). After an unknown keyword nothing more is read.
    bool nextHeader(CLevelSectionHeader& header);
    // The next record of the section of the last header (see CLevelFileParser::nextRecord).
    bool nextRecord(CLevelRecord& record);

    // Number of the last level file opened; 0 when none could be.
    int levelCount() const { return lastOpened; }
    // Why the series ended early: an unknown section keyword or a level file too large to
    // read. Empty when it ended at the first missing file, as a world does.
    const std::string& fault() const { return problem; }
    // Name of the file being read ("maps\levelNN.s3d"), empty before the first.
    const std::string& fileName() const { return name; }
    // Writes "<file>:<line of the last line read>: <message>" to stderr.
    void report(const char* format, ...) const;

private:
    int nextLevel;
    int lastLevel;
    int lastOpened;
    bool stopped;
    FILE* handle;
    std::unique_ptr<CLevelFileParser> file;
    std::string name;
    std::string problem;

    bool openNextFile();
    void closeFile();
};

// The checksum (LevelChecksum.h) of the game's level file n as it is read now from
// maps\levelNN.s3d; 0 when there is no such file or it cannot be read.
uint32_t levelChecksum(int levelNumber);
