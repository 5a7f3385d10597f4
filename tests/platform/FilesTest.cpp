// Game paths with backslashes, opening files and listing folders.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "Files.h"
#include "TempDir.h"

// Tests the file helpers inside temporary folders. nativePath turns backslashes into slashes,
// openGameFile opens a game path with an fopen mode, and listGameFiles lists one folder's files by
// suffix. openGameFile gives null for a missing file, a folder, or a null or empty argument. It
// also gives null, naming the path on stderr, for a write, append or update mode whose path climbs
// out with "..".
TEST(NativePath, TurnsBackslashesIntoSlashesOnly)
{
    struct Case {
        const char* gamePath;
        const char* expected;
    } cases[] = {
        {"saves\\autosave.sav", "saves/autosave.sav"},
        {"maps\\level01.s3d", "maps/level01.s3d"},
        {"sounds/door.wav", "sounds/door.wav"},
        {"a\\b\\c", "a/b/c"},
        {"hs.lst", "hs.lst"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nativePath(c.gamePath), c.expected) << c.gamePath;
    // A null path gives an empty string.
    EXPECT_EQ(nativePath(nullptr), "");
}

TEST(OpenGameFile, ReadsAndWritesThroughBackslashPaths)
{
    TempDir folder(true);
    folder.makeFolder("saves");
    FILE* out = openGameFile("saves\\game.sav", "w");
    ASSERT_NE(out, nullptr);
    std::fputs("level 2\n", out);
    std::fclose(out);

    FILE* in = openGameFile("saves\\game.sav", "r");
    ASSERT_NE(in, nullptr);
    char line[32] = {};
    ASSERT_NE(std::fgets(line, sizeof line, in), nullptr);
    std::fclose(in);
    EXPECT_STREQ(line, "level 2\n");
}

TEST(OpenGameFile, MissingFileFolderOrBadArgumentsGiveNull)
{
    TempDir folder(true);
    EXPECT_EQ(openGameFile("saves\\nothing.sav", "r"), nullptr);
    EXPECT_EQ(openGameFile(nullptr, "r"), nullptr);
    EXPECT_EQ(openGameFile("hs.lst", nullptr), nullptr);
    EXPECT_EQ(openGameFile("", "w"), nullptr);
    folder.makeFolder("maps/level01.s3d");
    // The folder is named like a map file, so only its being a folder can make the open fail.
    EXPECT_EQ(openGameFile("maps\\level01.s3d", "r"), nullptr) << "a folder is not a file";
}

TEST(OpenGameFile, RefusesToWriteOutsideTheGameFolders)
{
    TempDir outer(true);
    outer.makeFolder("game/saves");
    outer.write("victim.txt", "keep me");
    // The test now works inside game, so victim.txt sits one level above the working folder.
    ASSERT_EQ(chdir("game"), 0);

    struct Case {
        const char* path;
        const char* mode;
    } refused[] = {
        {"saves\\..\\..\\victim.txt", "w"},
        {"..\\victim.txt", "a"},
        {"saves/../../victim.txt", "r+"},
        {"..", "w"},
    };
    for (const Case& c : refused) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(openGameFile(c.path, c.mode), nullptr) << c.path;
        std::string message = testing::internal::GetCapturedStderr();
        // The refusal message must quote the path as given, backslashes included.
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
    }
    // Reading is harmless and still allowed; a name that merely contains dots is fine.
    FILE* in = openGameFile("..\\victim.txt", "r");
    ASSERT_NE(in, nullptr);
    std::fclose(in);
    FILE* dotted = openGameFile("saves\\my..game.sav", "w");
    ASSERT_NE(dotted, nullptr);
    std::fclose(dotted);
    // Back in the outer folder, victim.txt must still hold its text, so none of the refused modes
    // truncated it.
    ASSERT_EQ(chdir(".."), 0);

    FILE* check = std::fopen("victim.txt", "r");
    ASSERT_NE(check, nullptr);
    char text[16] = {};
    ASSERT_NE(std::fgets(text, sizeof text, check), nullptr);
    std::fclose(check);
    EXPECT_STREQ(text, "keep me");
}

TEST(ListGameFiles, SortedNamesWithTheSuffixOnly)
{
    TempDir folder(true);
    folder.write("saves/b.sav", "");
    folder.write("saves/a.sav", "");
    folder.write("saves/C.SAV", "");
    folder.write("saves/notes.txt", "");
    folder.write("saves/sav", "");
    folder.makeFolder("saves/folder.sav");

    // Names come back without the folder and sorted by byte value, so the upper-case C comes
    // first. The suffix match ignores case, and both the file named sav and the folder named
    // folder.sav are left out.
    std::vector<std::string> expected = {"C.SAV", "a.sav", "b.sav"};
    EXPECT_EQ(listGameFiles("saves", ".sav"), expected);
    // A trailing backslash on the folder gives the same list; a missing folder gives an empty one.
    EXPECT_EQ(listGameFiles("saves\\", ".sav"), expected);
    EXPECT_TRUE(listGameFiles("nowhere", ".sav").empty());
}
