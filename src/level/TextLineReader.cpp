// CTextLineReader: line reading shared by the level loader and save-game loading.
#include "TextLineReader.h"

#include <cstdarg>
#include <cstring>

#include "Level.h"

CTextLineReader::CTextLineReader(FILE* file, const char* name)
    : file(file), fileName(name ? name : ""), number(0), atLineStart(true), pending(false) {
    buffer[0] = '\0';
}

// Reads up to 98 bytes of the current line, with the line feed when it fits, like fgets
// would; unlike fgets it sees a NUL byte. A NUL ends the line's content: the rest of the
// line up to its line feed is passed over with one message.
bool CTextLineReader::readFragment(bool* sawNul) {
    *sawNul = false;
    size_t length = 0;
    int c = EOF;
    while (length < 98 && (c = fgetc(file)) != EOF) {
        if (c == '\0') {
            *sawNul = true;
            while ((c = fgetc(file)) != EOF && c != '\n') {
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
        int next = fgetc(file);
        if (next == '\n') {
            buffer[length - 1] = '\n';
        } else if (next != EOF) {
            ungetc(next, file);
        }
    } else if (length > 1 && buffer[length - 1] == '\n' && buffer[length - 2] == '\r') {
        buffer[length - 2] = '\n';
        buffer[length - 1] = '\0';
        --length;
    }
    const bool wasLineStart = atLineStart;
    atLineStart = length > 0 && buffer[length - 1] == '\n';
    if (wasLineStart && !atLineStart) {
        const int next = fgetc(file);
        if (next != EOF) {
            ungetc(next, file);
            report("line longer than 98 characters: the rest is read as a line of its own");
        }
    }
    return true;
}

bool CTextLineReader::nextDataLine() {
    if (pending) {
        pending = false;
        return true;
    }
    while (readPiece()) {
        if (!CLevel::isSkippedLine(buffer)) return true;
    }
    return false;
}

void CTextLineReader::unread() { pending = true; }

void CTextLineReader::report(const char* format, ...) const {
    fprintf(stderr, "%s:%d: ", fileName.c_str(), number);
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
    fputc('\n', stderr);
}
