// The replay file: what is written is read back the same, anything else is refused with a
// reason naming the line, and a claimed count never decides what is allocated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReplayFile.h"

namespace {

// Sets every field of the event, so events compared field by field never differ in a field that
// was left unset.
SGameEvent eventOf(GameEventKind kind, int key, int x, int y, double seconds)
{
    SGameEvent e;
    e.kind = kind;
    e.key = key;
    e.x = x;
    e.y = y;
    e.seconds = seconds;
    return e;
}

// A replay that sets every field the round-trip test compares. The doubles 0.1 + 0.2, 1/60 and
// 41.123456789 have no short decimal form, so they read back equal only if the file keeps every
// digit needed.
SReplay sample()
{
    SReplay r;
    r.gameVersion = "1.2.3";
    r.level = 7;
    r.levelChecksum = "89abcdef";
    r.stepMovement = false;
    r.lookSensitivity = 1.75f;
    r.invertLook = true;
    const float view[9] = {3.5f, 1.1f, 5.5f, 3.5f, -1.4f, 2.5f, 0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 9; ++i)
        r.startView[i] = view[i];
    // The result is pushes, moves and seconds, in that order.
    r.result = {12, 85, 41.123456789};
    // One event of each kind the file knows. Key-up, wheel and pointer events carry negative,
    // large and differing x/y values, so any swapped or truncated field shows up.
    r.events = {eventOf(EVENT_TIME_STEP, 0, 0, 0, 0.1 + 0.2),  // not a short decimal
                eventOf(EVENT_KEY_DOWN, 'w', 0, 0, 0), eventOf(EVENT_KEY_UP, 'w', 0, 0, 0),
                eventOf(EVENT_KEY_DOWN, GAME_KEY_LEFT, 0, 0, 0), eventOf(EVENT_POINTER_MOVE, 0, 401, 297, 0),
                eventOf(EVENT_BUTTON_DOWN, POINTER_LEFT, 400, 300, 0),
                eventOf(EVENT_BUTTON_UP, POINTER_LEFT, 400, 300, 0), eventOf(EVENT_WHEEL, -1, 10, 20, 0),
                eventOf(EVENT_TIME_STEP, 0, 0, 0, 1.0 / 60.0)};
    return r;
}

// Floats and doubles are compared with ==, so any rounding in the written text fails this test.
TEST(ReplayFile, WhatIsWrittenIsReadBackExactly)
{
    const SReplay written = sample();
    SReplay read;
    std::string reason;
    ASSERT_TRUE(readReplayText(replayText(written), read, reason)) << reason;
    EXPECT_EQ(read.gameVersion, written.gameVersion);
    EXPECT_EQ(read.level, 7);
    EXPECT_EQ(read.levelChecksum, written.levelChecksum);
    EXPECT_FALSE(read.stepMovement);
    EXPECT_EQ(read.lookSensitivity, written.lookSensitivity);
    EXPECT_TRUE(read.invertLook);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(read.startView[i], written.startView[i]) << "view value " << i;
    EXPECT_EQ(read.result.pushes, 12);
    EXPECT_EQ(read.result.moves, 85);
    EXPECT_EQ(read.result.seconds, written.result.seconds);
    ASSERT_EQ(read.events.size(), written.events.size());
    for (size_t i = 0; i < read.events.size(); ++i) {
        const SGameEvent& a = written.events[i];
        const SGameEvent& b = read.events[i];
        EXPECT_TRUE(a.kind == b.kind && a.key == b.key && a.x == b.x && a.y == b.y && a.seconds == b.seconds)
            << "event " << i << " read back differently";
    }
    // A file that went through a copy with carriage returns reads the same.
    std::string crlf;
    // Puts a \r before each \n, as a copy with Windows line ends would.
    for (char c : replayText(written)) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    EXPECT_TRUE(readReplayText(crlf, read, reason)) << reason;
}

// One line of a good file replaced (or the file cut) gives a refusal that names the line.
TEST(ReplayFile, DamagedFilesAreRefusedWithTheLine)
{
    const std::string good = replayText(sample());
    // Replaces the first occurrence of `from`. The EXPECT flags a pattern that is absent from the
    // sample; otherwise that case would quietly feed the good file and fail for a misleading
    // reason.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* line;  // the reason begins with it
    };
    const std::vector<Case> cases = {
        {"empty", "", "line 0"},
        {"not a replay", "P6\n3 3\n255\n", "line 1"},
        {"a later format", replaced("replay 1\n", "replay 2\n"), "line 1"},
        {"level 0", replaced("level 7\n", "level 0\n"), "line 3"},
        {"level past 99", replaced("level 7\n", "level 100\n"), "line 3"},
        {"short checksum", replaced("89abcdef", "0123"), "line 4"},
        {"unknown movement", replaced("movement free", "movement fly"), "line 5"},
        {"a start view of eight", replaced("start 3.5", "start"), "line 7"},
        {"negative pushes", replaced("result 12", "result -12"), "line 8"},
        {"a count past the bound", replaced("events 9\n", "events 99999999\n"), "line 9"},
        {"more claimed than there", replaced("events 9\n", "events 900000\n"), "line 19"},
        {"fewer claimed than there", replaced("events 9\n", "events 8\n"), "line 18"},
        {"no end", good.substr(0, good.size() - 4), "line 18"},
        {"cut in the events", good.substr(0, good.find("p 401")), "line 13"},
        {"more after the end", good + "t 0.5\n", "line 20"},
        {"an unknown event", replaced("p 401 297", "x 401 297"), "line 14"},
        {"Escape, which leaves play", replaced("d 119", "d 27"), "line 11"},
        {"F12, which loads a save", replaced("d 119", "d 267"), "line 11"},
        {"F2, which writes light maps", replaced("d 119", "d 257"), "line 11"},
        {"a key past the last", replaced("d 119", "d 9999"), "line 11"},
        {"a step of no number", replaced("t 0.016", "t nan"), "line 18"},
        {"a negative step", replaced("t 0.016", "t -0.016"), "line 18"},
        {"an hour in one step", replaced("t 0.016", "t 3600"), "line 18"},
        {"a word after a key", replaced("d 119", "d 119 7"), "line 11"},
    };
    for (const Case& c : cases) {
        SReplay read;
        // A value no valid file holds, so the test can check that a refused file leaves the output
        // replay untouched.
        read.level = 42;
        std::string reason;
        EXPECT_FALSE(readReplayText(c.text, read, reason)) << c.what;
        EXPECT_EQ(reason.compare(0, std::string(c.line).size() + 1, std::string(c.line) + ":"), 0)
            << c.what << ": " << reason;
        EXPECT_EQ(read.level, 42) << c.what << ": a refused file changes nothing";
    }
}

// Results compare pushes first, then moves, then seconds; only a strictly better result returns
// true.
TEST(ReplayFile, TheBetterResultHasFewerPushesThenMovesThenSeconds)
{
    struct Case {
        SReplayResult a, b;
        bool aBetter;
    };
    const std::vector<Case> cases = {
        {{3, 90, 60}, {4, 10, 5}, true},   // pushes first
        {{4, 10, 5}, {3, 90, 60}, false},
        {{3, 20, 60}, {3, 21, 5}, true},   // then moves
        {{3, 20, 59.5}, {3, 20, 60}, true},  // then time
        {{3, 20, 60}, {3, 20, 60}, false},   // a tie keeps the one there
    };
    for (const Case& c : cases)
        EXPECT_EQ(betterReplayResult(c.a, c.b), c.aBetter)
            << c.a.pushes << "/" << c.a.moves << "/" << c.a.seconds << " against " << c.b.pushes << "/" << c.b.moves
            << "/" << c.b.seconds;
}

}  // namespace
