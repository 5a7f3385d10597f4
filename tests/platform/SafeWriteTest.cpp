// The atomic writer: what it writes, and what it refuses to write over.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Files.h"
#include "SafeWrite.h"
#include "TempDir.h"

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr)
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
    if (dir) closedir(dir);
    return names;
}

}  // namespace

TEST(SafeWrite, WritesNewAndExistingFilesKeepingTheirModeAndLeavingNoTemporaryFile)
{
    TempDir folder(true);
    folder.makeFolder("saves");
    ASSERT_TRUE(writeFileAtomically("saves\\a.sav", "first\n"));
    EXPECT_EQ(readFile(folder.file("saves/a.sav")), "first\n");
    ASSERT_EQ(chmod(folder.file("saves/a.sav").c_str(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically("saves/a.sav", ""));
    EXPECT_EQ(readFile(folder.file("saves/a.sav")), "");
    struct stat info;
    ASSERT_EQ(stat(folder.file("saves/a.sav").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(folderEntries(folder.file("saves")), std::vector<std::string>{"a.sav"});
}

TEST(SafeWrite, RefusesLinksOtherFilesReadOnlyTargetsAndPathsOutOfTheFolder)
{
    TempDir folder(true);
    folder.write("outside/victim", "precious\n");
    folder.write("readonly.sav", "kept\n");
    ASSERT_EQ(chmod(folder.file("readonly.sav").c_str(), 0444), 0);
    ASSERT_EQ(symlink(folder.file("outside/victim").c_str(), folder.file("link.sav").c_str()), 0);
    ASSERT_EQ(symlink(folder.file("outside/absent").c_str(), folder.file("dangling.sav").c_str()), 0);
    ASSERT_EQ(mkfifo(folder.file("fifo.sav").c_str(), 0644), 0);
    folder.makeFolder("folder.sav");
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"link.sav", "symbolic link"},       {"dangling.sav", "symbolic link"},
        {"fifo.sav", "not a regular file"},  {"folder.sav", "not a regular file"},
        {"readonly.sav", "read-only"},       {"saves\\..\\..\\escape.sav", "leaves the game's folders"},
        {"", "no file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(writeFileAtomically(c.path, "overwritten\n"));
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_EQ(readFile(folder.file("outside/victim")), "precious\n");
    EXPECT_EQ(readFile(folder.file("readonly.sav")), "kept\n");
    EXPECT_NE(access(folder.file("outside/absent").c_str(), F_OK), 0);
}

TEST(StaysInsideFolder, RefusesAbsoluteNamesAndParentComponents)
{
    EXPECT_TRUE(staysInsideFolder("wall.tga"));
    EXPECT_TRUE(staysInsideFolder("sub\\wall.tga"));
    EXPECT_TRUE(staysInsideFolder("..wall.tga"));
    EXPECT_FALSE(staysInsideFolder(""));
    EXPECT_FALSE(staysInsideFolder("/etc/passwd"));
    EXPECT_FALSE(staysInsideFolder("\\etc\\passwd"));
    EXPECT_FALSE(staysInsideFolder("../x.tga"));
    EXPECT_FALSE(staysInsideFolder("a\\..\\..\\x.tga"));
    EXPECT_FALSE(staysInsideFolder(".."));
}
