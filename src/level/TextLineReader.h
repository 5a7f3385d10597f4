// Reads a game text file (level file or save game) line by line as the game expects:
// at most 98 characters per read (the rest of a longer line arrives as the next read),
// a carriage return before the line feed dropped, a NUL byte ending the line's content, lines rejected by
// CLevel::isSkippedLine passed over, and the line number kept for messages.
#pragma once

#include <cstdio>
#include <string>

class CTextLineReader {
public:
    // The reader does not own the file; name is used in messages only.
    CTextLineReader(FILE* file, const char* name);

    // Reads up to the next data line; false at the end of the file.
    bool nextDataLine();
    // Hands the line just read out again on the next call of nextDataLine.
    void unread();

    const char* line() const { return buffer; }
    int lineNumber() const { return number; }
    const std::string& name() const { return fileName; }

    // Writes "<name>:<line>: <message>" to stderr.
    void report(const char* format, ...) const;

private:
    FILE* file;
    std::string fileName;
    char buffer[100];
    int number;
    bool atLineStart;
    bool pending;

    bool readPiece();
    bool readFragment(bool* sawNul);
};
