// Reads a game text file (level file or save game) line by line as the game expects:
// at most 98 characters per read (the rest of a longer line arrives as the next read),
// a carriage return before the line feed dropped, a NUL byte ending the line's content,
// skipped lines (blank, space-led, comments) passed over, and the line number kept for
// messages. Every byte read also goes into a checksum of the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

class CTextLineReader {
public:
    // Where messages go: the line they concern and the text. Without one they go to stderr
    // as "<name>:<line>: <message>".
    using ReportSink = std::function<void(int line, const std::string& message)>;
    // Sees each skipped line with its number (levelc reads its own notes from comments).
    using SkippedLineObserver = std::function<void(const char* line, int number)>;

    // The reader does not own the file; name is used in messages only.
    CTextLineReader(FILE* file, const char* name);

    // A line to be ignored: none read, blank, led by NUL or a space, or a comment ("//"
    // and at least one more character, the line break included).
    static bool isSkipped(const char* line);

    // Reads up to the next data line; false at the end of the file.
    bool nextDataLine();
    // Hands the line just read out again on the next call of nextDataLine.
    void unread();

    const char* line() const { return buffer; }
    int lineNumber() const { return number; }
    const std::string& name() const { return fileName; }
    // FNV-1a (32 bits) of every byte read so far: of the whole file once it has been read
    // to its end.
    uint32_t checksum() const { return hash; }

    void setReportSink(ReportSink sink) { reportSink = std::move(sink); }
    void setSkippedLineObserver(SkippedLineObserver observer) { skippedObserver = std::move(observer); }

    // Writes "<name>:<line>: <message>" to stderr, or hands it to the sink.
    void report(const char* format, ...) const;
    void reportText(const std::string& message) const;

private:
    FILE* file;
    std::string fileName;
    char buffer[100];
    int number;
    bool atLineStart;
    bool pending;
    int peeked;  // a byte looked at and not yet taken, or NO_BYTE
    uint32_t hash;
    ReportSink reportSink;
    SkippedLineObserver skippedObserver;

    static const int NO_BYTE = -2;
    int takeByte();
    int peekByte();
    bool readPiece();
    bool readFragment(bool* sawNul);
};
