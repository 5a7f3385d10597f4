// The game and levelc read a level file through one reader: on every input they keep the
// same records, and levelc finds an error exactly where the game has something to say
// about the file. The cases are those on which the game's reading and levelc's own used to
// part; the game's reading is the one kept, as the game is what plays the file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CompiledLevel.h"
#include "LevelFileReader.h"
#include "TempDir.h"

namespace {

using RecordsByKeyword = std::map<std::string, std::vector<std::string>>;

std::string numbersText(const float* values, int count)
{
    std::ostringstream text;
    for (int i = 0; i < count; ++i) {
        text << (i ? " " : "") << values[i];
    }
    return text.str();
}

// What the game's world reads from maps/level01.s3d, and what it writes to stderr meanwhile.
RecordsByKeyword readAsTheGame(std::string& messages)
{
    RecordsByKeyword seen;
    testing::internal::CaptureStderr();
    {
        CLevelFileReader file;
        CLevelSectionHeader header;
        CLevelRecord record;
        while (file.nextHeader(header)) {
            while (file.nextRecord(record)) {
                seen[header.keyword].push_back(numbersText(record.values, record.valueCount));
            }
        }
    }
    messages = testing::internal::GetCapturedStderr();
    return seen;
}

RecordsByKeyword readAsLevelc(const CCompiledLevel& level)
{
    RecordsByKeyword seen;
    const struct {
        const char* keyword;
        const std::vector<SLevelRecord>& records;
    } lists[] = {{"floor", level.floors}, {"wall", level.walls},    {"box", level.boxes},
                 {"fridge", level.fridges}, {"door", level.doors}, {"static_objects", level.statics},
                 {"light", level.lights}};
    for (const auto& list : lists) {
        for (const SLevelRecord& r : list.records) {
            seen[list.keyword].push_back(numbersText(r.v.data(), static_cast<int>(r.v.size())));
        }
    }
    if (level.hasPlayer) {
        seen["player"].push_back(numbersText(level.player, 9));
    }
    return seen;
}

struct SAgreementCase {
    const char* name;
    const char* text;
    bool faulty;             // the game has something to say, levelc an error
    const char* boxes;       // the crates read, "|"-separated
};

const SAgreementCase agreementCases[] = {
    {"clean file with comments, blank and space-led lines",
     "// level\n\n box:0:9 is skipped\nbox:0:2\n// between\n1 0 1 and words after the numbers\n2 0 2\n", false,
     "1 0 1|2 0 2"},
    {"line ends written on Windows", "box:0:2\r\n1 0 1\r\n2 0 2\r\n", false, "1 0 1|2 0 2"},
    {"count with a plus sign", "box:0:+2\n1 0 1\n2 0 2\n", false, "1 0 1|2 0 2"},
    {"a header where a record was due", "box:0:3\n1 0 1\nbox:0:1\n2 0 2\n", true, "1 0 1|2 0 2"},
    {"a word alone on a line is no header", "box:0:1\n1 0 1\ndoors\nbox:0:1\n2 0 2\n", true, "1 0 1|2 0 2"},
    {"two characters of comment without a line break", "box:0:1\n1 0 1\n//", true, "1 0 1"},
    {"a place far outside the world", "box:0:1\n1e30 0 1\n", true, "10000 0 1"},
    {"a number run into letters", "box:0:1\n1.5abc 0 1\n", true, "1.5 0 1"},
    {"a tab between numbers", "box:0:1\n1\t0 3 4\n", true, "1 3 4"},
    {"a count beyond any file", "box:0:99999999999\n1 0 1\n", true, "1 0 1"},
    {"a negative count", "box:0:-2\n1 0 1\nbox:0:1\n2 0 2\n", true, "2 0 2"},
    {"a word for a number", "box:0:2\n1 zero 3\n2 0 2\n", true, "2 0 2"},
    {"a player record without a view", "player:0:1\n1 1.1 1 1 1.1 1 0 1 0\nbox:0:1\n2 0 2\n", true, "2 0 2"},
    {"a keyword outside the table ends the file", "box:0:1\n1 0 1\ndoors:0:1\n0 0 0 0 90\nbox:0:1\n2 0 2\n", true,
     "1 0 1"},
};

TEST(ReaderAgreement, GameAndLevelcReadTheSameRecordsAndLevelcFailsExactlyWhereTheGameComplains)
{
    for (const SAgreementCase& c : agreementCases) {
        SCOPED_TRACE(c.name);
        TempDir dir(true);
        dir.write("maps/level01.s3d", c.text);

        std::string messages;
        const RecordsByKeyword game = readAsTheGame(messages);
        CCompiledLevel level;
        CDiagnostics diag;
        level.read(dir.file("maps/level01.s3d"), diag);
        std::ostringstream errors;
        diag.print(errors);

        EXPECT_EQ(readAsLevelc(level), game);
        EXPECT_EQ(!messages.empty(), c.faulty) << messages;
        EXPECT_EQ(diag.hasErrors(), c.faulty) << errors.str();
        for (const SDiagnostic& d : diag.all()) {
            EXPECT_GT(d.line, 0) << "every message names its line: " << d.message;
        }
        std::string boxes;
        const auto found = game.find("box");
        if (found != game.end()) {
            for (const std::string& r : found->second) {
                boxes += (boxes.empty() ? "" : "|") + r;
            }
        }
        EXPECT_EQ(boxes, c.boxes);
    }
}

// levelc opens only what the game would read: a regular file within the level files' size
// bound, refused at once otherwise rather than read whole or waited on.
TEST(ReaderAgreement, LevelcRefusesHugeFilesAndFifosWithoutReadingThem)
{
    TempDir dir;
    const std::string huge = dir.file("huge.s3d");
    const int fd = open(huge.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 1LL << 30), 0);  // a gigabyte without disk blocks
    close(fd);
    const std::string fifo = dir.file("fifo.s3d");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);

    const struct {
        std::string path;
        const char* message;
    } cases[] = {{huge, "MiB a level file can hold"}, {fifo, "not a regular file"},
                 {dir.file("missing.s3d"), "cannot open the level file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CCompiledLevel level;
        CDiagnostics diag;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(level.read(c.path, diag));
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(diag.mentions(c.message));
    }
}

}  // namespace
