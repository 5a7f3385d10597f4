// The headless bake of a runtime folder and the lightbake command around it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "BakeFixture.h"
#include "LightBake.h"

namespace {

// Objects 0 and 1 are the tiles and 2 is the light's bulb. The comment and blank line between the
// records must not shift that numbering.
const char* const TWO_TILES =
    "// two tiles and a light\n"
    "floor:0:2\n"
    "0 0 0 0 0 4 4 0 4 4 0 0\n"
    "\n"
    "4 0 0 4 0 4 8 0 4 8 0 0\n"
    "light:0:1\n"
    "2 2 2 1\n";

// The same tiles behind one crate: the crate takes number 0, so the tiles become 1 and 2.
const char* const CRATE_FIRST =
    "box:0:1\n"
    "1 0 1\n"
    "floor:0:2\n"
    "0 0 0 0 0 4 4 0 4 4 0 0\n"
    "4 0 0 4 0 4 8 0 4 8 0 0\n"
    "light:0:1\n"
    "2 2 2 1\n";

bool exists(const TempDir& dir, const std::string& relative)
{
    return std::filesystem::exists(dir.file(relative));
}

int bake(const TempDir& dir, std::string* messages = nullptr)
{
    testing::internal::CaptureStderr();
    int status = bakeRuntimeFolder(dir.path().c_str(), 2);
    std::string text = testing::internal::GetCapturedStderr();
    if (messages)
        *messages = text;
    return status;
}

TEST(BakeFolder, BakesMissingMapsOnceAndRebakesWhenTheLevelsChange)
{
    TempDir dir;
    dir.write("maps/level01.s3d", TWO_TILES);
    std::string messages;
    // A first bake writes a map for each tile and none for the bulb.
    ASSERT_EQ(bake(dir, &messages), 0) << messages;
    EXPECT_TRUE(exists(dir, "lightmaps/0.tga"));
    EXPECT_TRUE(exists(dir, "lightmaps/1.tga"));
    EXPECT_FALSE(exists(dir, "lightmaps/2.tga"));  // the light bulb

    // Nothing changed: the maps stay as they are, even one edited by hand.
    dir.write("lightmaps/1.tga", "edited");
    ASSERT_EQ(bake(dir, &messages), 0);
    // The 6 bytes are the hand-written "edited": an unchanged level leaves existing maps alone and
    // reports nothing written.
    EXPECT_EQ(readFile(dir.file("lightmaps/1.tga")).size(), 6u);
    EXPECT_EQ(messages.find("written"), std::string::npos) << messages;

    // A crate in front moves both tiles up by one: every old map goes, the new ones come.
    dir.write("lightmaps/notes.txt", "not a light map");
    dir.write("lightmaps/12a.tga", "not a light map either");
    dir.write("maps/level01.s3d", CRATE_FIRST);
    ASSERT_EQ(bake(dir, &messages), 0) << messages;
    EXPECT_FALSE(exists(dir, "lightmaps/0.tga"));
    // 1042 bytes is the 18-byte header plus 32 × 32 grey bytes. The old map 0 is gone because
    // object 0 is now the crate.
    EXPECT_EQ(readFile(dir.file("lightmaps/1.tga")).size(), 1042u);
    EXPECT_EQ(readFile(dir.file("lightmaps/2.tga")).size(), 1042u);
    // Only maps named by a plain number are removed; other files in the folder, even ones ending
    // in .tga, stay.
    EXPECT_TRUE(exists(dir, "lightmaps/notes.txt"));
    EXPECT_TRUE(exists(dir, "lightmaps/12a.tga"));
    EXPECT_NE(messages.find("removed"), std::string::npos) << messages;
}

TEST(BakeFolder, BadFoldersAndLevelsAreReported)
{
    TempDir empty;
    TempDir unknown;
    unknown.write("maps/level01.s3d", "floor:0:1\n0 0 0 0 0 1 1 0 1 1 0 0\ndoors:0:1\n0 0 0 0 0\n");
    struct Case {
        const char* name;
        std::string folder;
        int status;
        const char* message;
    };
    // A missing folder fails with status 1. A folder without level files succeeds with 0 but says
    // so. An unknown keyword stops the bake with 1.
    const Case cases[] = {
        {"no such folder", empty.file("absent"), 1, "is not a folder"},
        {"no level files", empty.path(), 0, "no level files"},
        {"keyword outside the table", unknown.path(), 1, "unknown section keyword \"doors\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        int status = bakeRuntimeFolder(c.folder.c_str(), 2);
        std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    }
    // A level that fails to read leaves no maps behind.
    EXPECT_FALSE(exists(unknown, "lightmaps/0.tga"));
}

#ifdef LIGHTBAKE_COMMAND
int runCommand(const std::string& arguments)
{
    // The command's error output is thrown away. A run that did not exit normally returns -1,
    // which no case expects.
    std::string command = std::string(LIGHTBAKE_COMMAND) + " " + arguments + " 2>/dev/null";
    int result = std::system(command.c_str());
    return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}

TEST(BakeFolder, CommandChecksItsArguments)
{
    TempDir dir;
    dir.write("maps/level01.s3d", TWO_TILES);
    struct Case {
        std::string arguments;
        int status;
    };
    // Status 2 marks a bad command line: no folder, a thread count of zero or not a number, an
    // unknown option, or two folders. Only the last line is well formed.
    const Case cases[] = {
        {"", 2},
        {"--threads 0 " + dir.path(), 2},
        {"--threads two " + dir.path(), 2},
        {"--fast " + dir.path(), 2},
        {dir.path() + " " + dir.path(), 2},
        {"--threads 1 " + dir.path(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runCommand(c.arguments), c.status) << c.arguments;
    // The well-formed run leaves map 0 complete at 1042 bytes.
    EXPECT_EQ(readFile(dir.file("lightmaps/0.tga")).size(), 1042u);
}
#endif

}  // namespace
