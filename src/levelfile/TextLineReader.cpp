// CTextLineReader: line reading shared by the level-file reader and save-game loading.
#include "TextLineReader.h"

#include <cstdarg>
#include <cstring>

#include "FormatMessage.h"
#include "LevelChecksum.h"

CTextLineReader::CTextLineReader(FILE* file, const char* name)
    : file(file), fileName(name ? name : ""), number(0), atLineStart(true), pending(false), peeked(NO_BYTE),
      hash(FNV1A_START) {
    buffer[0] = '\0';
}

bool CTextLineReader::isSkipped(const char* line) {
    if (line == nullptr) return true;
    if (line[0] == '\n') return true;
    if (line[0] == '\0' || line[0] == ' ') return true;
    return std::strlen(line) >= 3 && line[0] == '/' && line[1] == '/';
}

// Bytes are taken one at a time, with one of look-ahead kept here rather than pushed back
// into the file, so that each byte of the file enters the checksum exactly once.
int CTextLineReader::takeByte() {
    int c;
    if (peeked != NO_BYTE) {
        c = peeked;
        peeked = NO_BYTE;
        return c;
    }
    c = file ? fgetc(file) : EOF;
    if (c != EOF) hash = fnv1a(hash, static_cast<unsigned char>(c));
    return c;
}

int CTextLineReader::peekByte() {
    if (peeked == NO_BYTE) peeked = takeByte();
    return peeked;
}

// Reads up to 98 bytes of the current line, with the line feed when it fits, like fgets
// would; unlike fgets it sees a NUL byte. A NUL ends the line's content: the rest of the
// line up to its line feed is passed over with one message.
bool CTextLineReader::readFragment(bool* sawNul) {
    *sawNul = false;
    size_t length = 0;
    int c = EOF;
    while (length < 98 && (c = takeByte()) != EOF) {
        if (c == '\0') {
            *sawNul = true;
            while ((c = takeByte()) != EOF && c != '\n') {
            }
            buffer[length++] = '\n';
            break;
        }
        buffer[length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[length] = '\0';
    return length > 0;
}

bool CTextLineReader::readPiece() {
    bool sawNul = false;
    if (!readFragment(&sawNul)) {
        buffer[0] = '\0';
        return false;
    }
    if (atLineStart) ++number;
    if (sawNul) report("NUL byte in the line: the rest of the line is ignored");
    size_t length = strlen(buffer);
    // A file written on Windows ends its lines with CR LF; read them as the game's own
    // text-mode reads would, with the bare line feed.
    if (length > 0 && buffer[length - 1] == '\r') {
        if (peekByte() == '\n') {
            takeByte();
            buffer[length - 1] = '\n';
        }
    } else if (length > 1 && buffer[length - 1] == '\n' && buffer[length - 2] == '\r') {
        buffer[length - 2] = '\n';
        buffer[length - 1] = '\0';
        --length;
    }
    const bool wasLineStart = atLineStart;
    atLineStart = length > 0 && buffer[length - 1] == '\n';
    // A read holds 97 characters and the line feed: the rest of a longer line comes as a
    // line of its own.
    if (wasLineStart && !atLineStart && peekByte() != EOF)
        report("line longer than 97 characters: the rest is read as a line of its own");
    return true;
}

bool CTextLineReader::nextDataLine() {
    if (pending) {
        pending = false;
        return true;
    }
    while (readPiece()) {
        if (!isSkipped(buffer)) return true;
        if (skippedObserver) skippedObserver(buffer, number);
    }
    return false;
}

void CTextLineReader::unread() { pending = true; }


void CTextLineReader::report(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    const std::string text = formatMessage(format, args);
    va_end(args);
    reportText(text);
}

void CTextLineReader::reportText(const std::string& message) const {
    if (reportSink) {
        reportSink(number, message);
        return;
    }
    fprintf(stderr, "%s:%d: %s\n", fileName.c_str(), number, message.c_str());
}
