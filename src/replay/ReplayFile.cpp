// The replay file's text: a header of "name value" lines, then "events N", one line per event,
// and "end".
#include "ReplayFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Levels run from 1 to 99, the same range levelFileChecksum accepts.
const int LEVEL_BOUND = 99;
const int COUNT_BOUND = 999999999;
const int PIXEL_BOUND = 1000000;
// A time step longer than this is not a frame of play.
const double STEP_SECONDS_BOUND = 60.0;
// readFloat accepts view numbers and look sensitivity between minus and plus these bounds.
const float VIEW_BOUND = 1.0e6f;
const float LOOK_BOUND = 100.0f;

// The letter of each event kind in the file, in GameEventKind order.
const char KIND_LETTERS[EVENT_KIND_COUNT] = {'d', 'u', 'p', 'b', 'r', 'w', 'f', 'v', 's', 't'};

std::string number(double value)
{
    char text[40];
    // Seventeen significant digits are enough for strtod to read back the same double, so times
    // and views survive a write and a read.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Reads the file one line at a time, knowing the line's number for messages.
class CLines {
public:
    // Only a reference to the bytes is kept, so they must outlive the reader.
    explicit CLines(const std::string& bytes) : text(bytes) {}
    bool next(std::string& line)
    {
        if (at >= text.size())
            return false;
        const std::size_t end = text.find('\n', at);
        line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A last line without a newline still counts. at then moves to the end, and the next call
        // returns false.
        at = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();  // a file that passed through a text-mode copy elsewhere
        // The count rises as each line is taken, so failAt names the line just read, or the last
        // line read once next has returned false.
        ++lineNumber;
        return true;
    }
    int number() const { return lineNumber; }

private:
    const std::string& text;
    std::size_t at = 0;
    int lineNumber = 0;
};

// Whole-word readers: every token of a line must be taken, and nothing may follow.
bool readInt(std::istringstream& in, int low, int high, int& value)
{
    std::string word;
    if (!(in >> word) || word.size() > 12)
        return false;
    char* end = nullptr;
    const long parsed = std::strtol(word.c_str(), &end, 10);
    // end must reach the word's terminator, so a word such as 12x fails. The range is checked on
    // the long before it is narrowed to int.
    if (*end != '\0' || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool readDouble(std::istringstream& in, double low, double high, double& value)
{
    std::string word;
    if (!(in >> word) || word.size() > 40)
        return false;
    char* end = nullptr;
    const double parsed = std::strtod(word.c_str(), &end);
    // strtod also reads infinities and NaN; isfinite turns them away.
    if (*end != '\0' || !std::isfinite(parsed) || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

bool readFloat(std::istringstream& in, float bound, float& value)
{
    double parsed = 0.0;
    // The value is read as a double between minus and plus bound and then narrowed to float.
    if (!readDouble(in, -bound, bound, parsed))
        return false;
    value = static_cast<float>(parsed);
    return true;
}

bool atEnd(std::istringstream& in)
{
    std::string rest;
    // True when no word is left. It is called after each line's last value, so any trailing word
    // makes the line fail.
    return !(in >> rest);
}

// "name ..." with the expected name; the stream is left after the name.
bool expectName(const std::string& line, const char* name, std::istringstream& in)
{
    // clear resets the fail and end flags left by the previous line before the stream gets its new
    // text.
    in.clear();
    in.str(line);
    std::string word;
    return (in >> word) && word == name;
}

bool readEvent(const std::string& line, SGameEvent& event)
{
    std::istringstream in(line);
    std::string letter;
    if (!(in >> letter) || letter.size() != 1)
        return false;
    // The event kind is the letter's position in KIND_LETTERS; a letter not in the table fails.
    const char* found = static_cast<const char*>(std::memchr(KIND_LETTERS, letter[0], EVENT_KIND_COUNT));
    if (!found)
        return false;
    // The event is reset first, so fields its kind does not use keep their defaults.
    event = SGameEvent();
    event.kind = static_cast<GameEventKind>(found - KIND_LETTERS);
    bool ok = true;
    switch (event.kind) {
    case EVENT_KEY_DOWN:
    case EVENT_KEY_UP:
        // A key the game must not replay is refused even when it is in range.
        ok = readInt(in, 0, GAME_KEY_LAST, event.key) && replayableKey(event.key);
        break;
    case EVENT_POINTER_MOVE:
    case EVENT_RESIZE:
        ok = readInt(in, -PIXEL_BOUND, PIXEL_BOUND, event.x) && readInt(in, -PIXEL_BOUND, PIXEL_BOUND, event.y);
        break;
    case EVENT_BUTTON_DOWN:
    case EVENT_BUTTON_UP:
    case EVENT_WHEEL:
        // Button, wheel and pointer events take -1 to 2 in the key field, followed by a position.
        ok = readInt(in, -1, 2, event.key) && readInt(in, -PIXEL_BOUND, PIXEL_BOUND, event.x) &&
             readInt(in, -PIXEL_BOUND, PIXEL_BOUND, event.y);
        break;
    case EVENT_FOCUS:
    case EVENT_VIEW:
        ok = readInt(in, 0, 1, event.key);
        break;
    case EVENT_TIME_STEP:
        ok = readDouble(in, 0.0, STEP_SECONDS_BOUND, event.seconds);
        break;
    default:
        ok = false;
        break;
    }
    return ok && atEnd(in);
}

std::string eventLine(const SGameEvent& e)
{
    // A kind out of range is written with the time-step letter, and the default case below writes
    // its seconds.
    std::string line(1, KIND_LETTERS[e.kind < EVENT_KIND_COUNT ? e.kind : EVENT_TIME_STEP]);
    switch (e.kind) {
    case EVENT_KEY_DOWN:
    case EVENT_KEY_UP:
    case EVENT_FOCUS:
    case EVENT_VIEW:
        return line + " " + std::to_string(e.key);
    case EVENT_POINTER_MOVE:
    case EVENT_RESIZE:
        return line + " " + std::to_string(e.x) + " " + std::to_string(e.y);
    case EVENT_BUTTON_DOWN:
    case EVENT_BUTTON_UP:
    case EVENT_WHEEL:
        return line + " " + std::to_string(e.key) + " " + std::to_string(e.x) + " " + std::to_string(e.y);
    default:
        return line + " " + number(e.seconds);
    }
}

bool failAt(const CLines& lines, const std::string& what, std::string& reason)
{
    reason = "line " + std::to_string(lines.number()) + ": " + what;
    return false;
}

}  // namespace

bool replayableKey(int key)
{
    // Only keys above GAME_KEY_NONE and up to GAME_KEY_LAST can be replayed, minus the keys listed
    // below.
    if (key <= GAME_KEY_NONE || key > GAME_KEY_LAST)
        return false;
    switch (key) {
    case GAME_KEY_ESCAPE:  // leaves play
    case GAME_KEY_F2:      // writes light maps
    case GAME_KEY_F8:      // quick save
    case GAME_KEY_F9:      // screenshot
    case GAME_KEY_F10:
    case GAME_KEY_F11:     // window or full screen
    case GAME_KEY_F12:     // quick load
        return false;
    default:
        return true;
    }
}

std::string checksumText(uint32_t checksum)
{
    char text[9];
    // Eight zero-padded lower case hex digits, which with the terminator fill text's nine bytes.
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(checksum));
    return text;
}

bool betterReplayResult(const SReplayResult& a, const SReplayResult& b)
{
    // Fewer pushes wins, then fewer moves, then less time. A tie in all three counts as not
    // better.
    if (a.pushes != b.pushes)
        return a.pushes < b.pushes;
    if (a.moves != b.moves)
        return a.moves < b.moves;
    return a.seconds < b.seconds;
}

std::string replayText(const SReplay& replay)
{
    std::string text;
    text += std::string(REPLAY_FORMAT_TAG) + " " + std::to_string(REPLAY_FORMAT_VERSION) + "\n";
    // An empty game version is written as 0, so the line always carries the one word the reader
    // requires.
    text += "game " + (replay.gameVersion.empty() ? std::string("0") : replay.gameVersion) + "\n";
    text += "level " + std::to_string(replay.level) + "\n";
    text += "checksum " + replay.levelChecksum + "\n";
    text += std::string("movement ") + (replay.stepMovement ? "steps" : "free") + "\n";
    text += "look " + number(replay.lookSensitivity) + " " + (replay.invertLook ? "1" : "0") + "\n";
    text += "start";
    for (float v : replay.startView)
        text += " " + number(v);
    text += "\n";
    text += "result " + std::to_string(replay.result.pushes) + " " + std::to_string(replay.result.moves) + " " +
            number(replay.result.seconds) + "\n";
    // The count line comes before the events, so the reader can bound its loop by it.
    text += "events " + std::to_string(replay.events.size()) + "\n";
    for (const SGameEvent& e : replay.events)
        text += eventLine(e) + "\n";
    text += "end\n";
    return text;
}

bool readReplayText(const std::string& bytes, SReplay& replay, std::string& reason)
{
    // Everything is read into a local copy, so replay changes only when the whole file has been
    // accepted.
    SReplay read;
    CLines lines(bytes);
    std::string line;
    std::istringstream in;

    if (!lines.next(line) || !expectName(line, "coldcrates", in))
        return failAt(lines, "not a Cold Crates replay", reason);
    std::string kind;
    if (!(in >> kind) || kind != "replay")
        return failAt(lines, "not a Cold Crates replay", reason);
    // A format version that differs from REPLAY_FORMAT_VERSION is refused outright rather than
    // read.
    if (!readInt(in, 0, COUNT_BOUND, read.formatVersion) || !atEnd(in))
        return failAt(lines, "no format version", reason);
    if (read.formatVersion != REPLAY_FORMAT_VERSION)
        return failAt(lines, "replay format " + std::to_string(read.formatVersion) + ", this game reads format " +
                                 std::to_string(REPLAY_FORMAT_VERSION), reason);

    // The game version must be a single word of at most 40 characters.
    if (!lines.next(line) || !expectName(line, "game", in) || !(in >> read.gameVersion) ||
        read.gameVersion.size() > 40 || !atEnd(in))
        return failAt(lines, "no game version", reason);
    if (!lines.next(line) || !expectName(line, "level", in) || !readInt(in, 1, LEVEL_BOUND, read.level) || !atEnd(in))
        return failAt(lines, "no level number from 1 to 99", reason);
    // The checksum must be exactly eight lower case hex digits, the form checksumText writes.
    if (!lines.next(line) || !expectName(line, "checksum", in) || !(in >> read.levelChecksum) || !atEnd(in) ||
        read.levelChecksum.size() != 8 || read.levelChecksum.find_first_not_of("0123456789abcdef") != std::string::npos)
        return failAt(lines, "no level checksum", reason);
    std::string movement;
    if (!lines.next(line) || !expectName(line, "movement", in) || !(in >> movement) || !atEnd(in) ||
        (movement != "steps" && movement != "free"))
        return failAt(lines, "no movement (steps or free)", reason);
    read.stepMovement = movement == "steps";
    int invert = 0;
    // The sensitivity must lie within LOOK_BOUND, followed by 0 or 1 for inverted look.
    if (!lines.next(line) || !expectName(line, "look", in) || !readFloat(in, LOOK_BOUND, read.lookSensitivity) ||
        !readInt(in, 0, 1, invert) || !atEnd(in))
        return failAt(lines, "no mouse look", reason);
    read.invertLook = invert == 1;
    if (!lines.next(line) || !expectName(line, "start", in))
        return failAt(lines, "no start view", reason);
    // Each entry of startView needs a number within VIEW_BOUND, and nothing may follow the last
    // one.
    for (float& v : read.startView)
        if (!readFloat(in, VIEW_BOUND, v))
            return failAt(lines, "no start view of nine numbers", reason);
    if (!atEnd(in))
        return failAt(lines, "no start view of nine numbers", reason);
    if (!lines.next(line) || !expectName(line, "result", in) || !readInt(in, 0, COUNT_BOUND, read.result.pushes) ||
        !readInt(in, 0, COUNT_BOUND, read.result.moves) || !readDouble(in, 0.0, 1.0e9, read.result.seconds) ||
        !atEnd(in))
        return failAt(lines, "no result (pushes, moves, seconds)", reason);
    int count = 0;
    // The event count is capped at REPLAY_EVENTS_BOUND before the loop uses it.
    if (!lines.next(line) || !expectName(line, "events", in) ||
        !readInt(in, 0, static_cast<int>(REPLAY_EVENTS_BOUND), count) || !atEnd(in))
        return failAt(lines, "no event count up to " + std::to_string(REPLAY_EVENTS_BOUND), reason);

    // The claimed count only bounds the loop; the list grows with what is really there.
    for (int i = 0; i < count; ++i) {
        // A file shorter than its count fails with the number of events actually read.
        if (!lines.next(line))
            return failAt(lines, "the file ends after " + std::to_string(i) + " of " + std::to_string(count) +
                                     " events", reason);
        SGameEvent event;
        if (!readEvent(line, event))
            return failAt(lines, "not an event of play", reason);
        read.events.push_back(event);
    }
    // Exactly one line reading end must follow the events; even an empty line after it fails.
    if (!lines.next(line) || line != "end")
        return failAt(lines, "no \"end\" after the events", reason);
    if (lines.next(line))
        return failAt(lines, "more after \"end\"", reason);
    replay = read;
    return true;
}
