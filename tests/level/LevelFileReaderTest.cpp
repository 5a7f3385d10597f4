// The level-file reader on its own: plain headers and records, no GL context, no textures,
// and an unknown keyword handed back to the caller instead of ending the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFileReader.h"
#include "TempDir.h"

namespace {

// Folds every header field and its level number and line into one string, so the whole sequence of
// reads can be compared with a single vector equality.
std::string describe(const CLevelSectionHeader& h) {
    return "header " + h.keyword + " " + std::to_string(h.section) + " " + h.texture + " " + std::to_string(h.count) +
           " at " + std::to_string(h.levelNumber) + ":" + std::to_string(h.line);
}

std::string describe(const CLevelRecord& r) {
    std::string text = "record at " + std::to_string(r.levelNumber) + ":" + std::to_string(r.line) + " |";
    for (int i = 0; i < r.valueCount; ++i) {
        char number[32];
        // %g prints whole values without decimals and 1.1 as "1.1", which is the form the expected
        // strings use.
        snprintf(number, sizeof number, " %g", r.values[i]);
        text += number;
    }
    return text;
}

// The caller skips the records of "fridge" sections, as the bake skips the player's: the
// reader must still find the next header and report what it passed over.
TEST(LevelFileReader, HandsOutHeadersAndRecordsAndStopsAtAnUnknownKeyword) {
    TempDir dir(true);
    dir.write("maps/level01.s3d",
              "// a comment\n"
              "floor:tiles.tga:2\n"
              "0 0 0 0 0 1 1 0 1 1 0 0\n"
              "\n"
              "1 0 0 1 0 1 2 0 1 2 0 0 words after the numbers\n"
              "player:0:5\n"
              "1 1.1 2 1 1.1 1 0 1 0\n"
              "box:0:3\n"
              "1 2\n"
              "4 5 6\n"
              "light:0:1\n"
              "2 1.8 2 2.5\n");
    // The fridge section announces 2 records but has 1. "doors" is not a known keyword, so reading
    // stops there and the later box record is never handed out.
    dir.write("maps/level02.s3d",
              "fridge:0:2\n"
              "1 0 1 90\n"
              "doors:door.bmp:1\n"
              "0 0 0 0 0\n"
              "box:0:1\n"
              "7 7 7\n");
    // Never opened: reading ends inside level02, which is why the level count is 2.
    dir.write("maps/level03.s3d", "box:0:1\n1 1 1\n");

    std::vector<std::string> seen;
    // The reader reports dropped records and short sections on stderr; the messages are checked
    // after the loop.
    testing::internal::CaptureStderr();
    {
        CLevelFileReader file;
        CLevelSectionHeader header;
        CLevelRecord record;
        while (file.nextHeader(header)) {
            seen.push_back(describe(header));
            if (header.section == SECTION_FRIDGE) continue;
            while (file.nextRecord(record)) seen.push_back(describe(record));
        }
        seen.push_back("level count " + std::to_string(file.levelCount()));
        // Once an unknown keyword has been met, every later call keeps returning false.
        EXPECT_FALSE(file.nextHeader(header)) << "nothing is read after an unknown keyword";
    }
    const std::string messages = testing::internal::GetCapturedStderr();

    const std::vector<std::string> expected = {
        "header floor 0 tiles.tga 2 at 1:2",
        "record at 1:3 | 0 0 0 0 0 1 1 0 1 1 0 0",
        "record at 1:5 | 1 0 0 1 0 1 2 0 1 2 0 0",
        "header player 2 0 5 at 1:6",
        "record at 1:7 | 1 1.1 2 1 1.1 1 0 1 0",
        "header box 3 0 3 at 1:8",
        "record at 1:10 | 4 5 6",
        "header light 7 0 1 at 1:11",
        "record at 1:12 | 2 1.8 2 2.5",
        "header fridge 4 0 2 at 2:1",
        "header doors -1 door.bmp 1 at 2:3",
        "level count 2",
    };
    EXPECT_EQ(seen, expected);
    // Reported paths use backslash separators.
    for (const char* message : {"maps\\level01.s3d:9: \"box\" record has 2 of 3 numbers, dropped",
                                "maps\\level01.s3d:11: \"box\" section ends after 2 of 3 records at \"light:0:1\"",
                                "maps\\level02.s3d:3: \"fridge\" section ends after 1 of 2 records at \"doors:door.bmp:1\""})
        EXPECT_NE(messages.find(message), std::string::npos) << message << "\nin:\n" << messages;
}

}  // namespace
