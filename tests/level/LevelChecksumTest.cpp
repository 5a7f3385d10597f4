// The checksum of a level file: FNV-1a of its bytes, the same whether the file is read by
// the level-file reader to its end or summed on its own, 0 for a level that is not there.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "LevelChecksum.h"
#include "LevelFileParser.h"
#include "LevelFileReader.h"
#include "TempDir.h"

namespace {

uint32_t checksumOf(const std::string& bytes) { return fnv1a(bytes.data(), bytes.size()); }

TEST(LevelChecksum, IsFnv1aOfThirtyTwoBits) {
    EXPECT_EQ(checksumOf(""), 0x811c9dc5u);
    EXPECT_EQ(checksumOf("a"), 0xe40c292cu);
    EXPECT_EQ(checksumOf("foobar"), 0xbf9cf968u);
}

// The reader looks one byte ahead at line ends (CR LF, a lone CR, a line longer than one
// read, the end of the file) and passes over the rest of a line after a NUL: every byte
// still counts once.
TEST(LevelChecksum, TheReaderSumsEveryByteOnceAndMatchesTheFileOnItsOwn) {
    std::string text = "// level\r\nbox:0:2\r\n1 0 1\r\n";
    text += "2 0 2 " + std::string(120, 'x') + "\n";
    text += "light:0:1\n1 2";
    text += '\0';
    text += " hidden 3\n";
    text += "//" + std::string(95, 'c') + "\rx\n";  // a lone CR as the last byte of one read
    text += "floor:0:0\n// no line break at the end\r";
    TempDir dir(true);
    dir.write("maps/level01.s3d", text);
    dir.write("maps/level02.s3d", text + " ");

    FILE* file = std::fopen("maps/level01.s3d", "rb");
    ASSERT_NE(file, nullptr);
    uint32_t read = 0;
    testing::internal::CaptureStderr();
    {
        CLevelFileParser parser(file, "level01.s3d", 1);
        CLevelSectionHeader header;
        while (parser.nextHeader(header)) {
        }
        read = parser.checksum();
    }
    testing::internal::GetCapturedStderr();
    std::fclose(file);

    EXPECT_EQ(read, checksumOf(text));
    EXPECT_EQ(levelChecksum(1), checksumOf(text));
    EXPECT_NE(levelChecksum(2), levelChecksum(1)) << "one byte more is another level";
    EXPECT_EQ(levelChecksum(3), 0u) << "no level 3";
}

}  // namespace
