// The atomic writer: what it writes, and what it refuses to write over.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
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

// A folder on the way that is a link ("saves" or "lightmaps" pointing elsewhere) receives
// nothing: F8 and F2 write only into the game's own folders.
TEST(SafeWrite, RefusesAFolderOnTheWayThatIsALink)
{
    TempDir folder(true);
    folder.makeFolder("elsewhere/deeper");
    folder.makeFolder("data");
    ASSERT_EQ(symlink(folder.file("elsewhere").c_str(), folder.file("saves").c_str()), 0);
    ASSERT_EQ(symlink(folder.file("elsewhere").c_str(), folder.file("lightmaps").c_str()), 0);
    ASSERT_EQ(symlink(folder.file("elsewhere/deeper").c_str(), folder.file("data/inner").c_str()), 0);
    for (const char* path : {"saves\\autosave.sav", "lightmaps/0.tga", "data/inner/x.sav"}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(writeFileAtomically(path, "bytes\n"));
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("is a symbolic link"), std::string::npos) << message;
        EXPECT_NE(writeRefusal(path), "");
    }
    EXPECT_TRUE(folderEntries(folder.file("elsewhere")) == std::vector<std::string>{"deeper"});
    EXPECT_TRUE(folderEntries(folder.file("elsewhere/deeper")).empty());
}

// The reason a write failed is the first failure, not what the clean-up met after it: a
// write cut short by the file size limit says so, also where there was no previous file.
TEST(SafeWrite, KeepsTheReasonOfTheFirstFailure)
{
    TempDir folder(true);
    folder.makeFolder("saves");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        errno = 0;
        const bool written = writeFileAtomically("saves\\new.sav", std::string(4096, 'x'));
        _exit(written ? 100 : errno == EFBIG ? 0 : errno == 0 ? 101 : 102);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "100: written, 101: no reason, 102: another reason";
    EXPECT_TRUE(folderEntries(folder.file("saves")).empty()) << "the temporary file is removed";
}

// A name near the longest a folder takes (a 250-character save name) is written and written
// over: the temporary file's name is short whatever the target's.
TEST(SafeWrite, WritesAndOverwritesNamesNearTheLongestAFolderTakes)
{
    TempDir folder(true);
    folder.makeFolder("saves");
    const std::string name = "saves/" + std::string(250, 'n') + ".sav";
    ASSERT_TRUE(writeFileAtomically(name, "first\n"));
    ASSERT_TRUE(writeFileAtomically(name, "second\n"));
    EXPECT_EQ(readFile(folder.file(name)), "second\n");
    EXPECT_EQ(folderEntries(folder.file("saves")).size(), 1u);
}

// Temporary files left by a copy of the game that was killed while writing are removed by
// the next write into their folder once they are stale; a fresh one (a write that may still
// be running in another copy) and other files stay.
TEST(SafeWrite, RemovesStaleTemporariesOfKilledWrites)
{
    TempDir folder(true);
    folder.makeFolder("saves");
    const char* stale[] = {"saves/.coldcrates-Ab3dE9", "saves/slot.sav.Qw12Er"};
    const char* kept[] = {"saves/.coldcrates-fresh1", "saves/slot.sav.lock", "saves/other.sav.Qw12Er.bak",
                          "saves/notes.txt"};
    for (const char* name : stale) {
        folder.write(name, "half");
        const struct timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, folder.file(name).c_str(), old, 0), 0);
    }
    for (const char* name : kept) folder.write(name, "keep");
    ASSERT_TRUE(writeFileAtomically("saves\\slot.sav", "whole\n"));
    for (const char* name : stale) EXPECT_NE(access(folder.file(name).c_str(), F_OK), 0) << name;
    for (const char* name : kept) EXPECT_EQ(access(folder.file(name).c_str(), F_OK), 0) << name;
    EXPECT_EQ(readFile(folder.file("saves/slot.sav")), "whole\n");
}
