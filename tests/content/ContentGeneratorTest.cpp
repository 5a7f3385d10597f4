// The content generator itself: deterministic output, and clear refusals of bad input.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "ContentFiles.h"
#include "TempDir.h"

namespace {

// Single quotes make a path with spaces reach the generator as one argument.
std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

// Runs the generator with the given arguments; stderr goes to a file in `dir`.
int runGenerator(const TempDir& dir, const std::string& arguments, std::string& errors) {
    // Each run in the same folder truncates this log, so errors hold only the latest run's output.
    std::string log = dir.file("stderr.txt");
    std::string command = shellQuoted(CONTENTGEN_EXE) + " " + arguments + " 2>" + shellQuoted(log);
    // std::system returns a wait status here; an abnormal end such as a signal is reported as -1
    // instead of an exit code.
    int status = std::system(command.c_str());
    errors = readBytes(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The two font paths that follow the output folder in the generator's arguments.
std::string fonts() { return shellQuoted(CONTENT_SANS_FONT) + " " + shellQuoted(CONTENT_MONO_FONT); }

// True for any entry at the path, file or folder.
bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

// The listed files must match the written set exactly: a missing or extra file fails. Each file
// must be non-empty, identical across both runs and to the copy under gameFile, with no ".part"
// file left beside it.
TEST(ContentGenerator, TwoRunsWriteTheSameBytesAsTheBuild) {
    TempDir first, second;
    std::string errors;
    ASSERT_EQ(runGenerator(first, shellQuoted(first.file("game")) + " " + fonts(), errors), 0) << errors;
    ASSERT_EQ(runGenerator(second, shellQuoted(second.file("game")) + " " + fonts(), errors), 0) << errors;
    std::vector<std::string> files;
    for (const std::string& n : contentPictureNames()) files.push_back("textures/" + n);
    for (const std::string& n : contentSoundNames()) files.push_back("sounds/" + n);
    // The generator writes exactly the files listed here (and in the build's output list).
    std::set<std::string> written;
    // Only the first run's folders are listed; the second run is compared byte by byte afterwards.
    for (const char* folder : {"textures", "sounds"})
        for (const auto& entry : std::filesystem::directory_iterator(first.file(std::string("game/") + folder)))
            written.insert(std::string(folder) + "/" + entry.path().filename().string());
    EXPECT_EQ(written, std::set<std::string>(files.begin(), files.end()));
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        std::string a = readBytes(first.file("game/" + f));
        // An empty file ends the whole test here, not only this file's checks.
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == readBytes(second.file("game/" + f))) << "differs between two runs";
        EXPECT_TRUE(a == readBytes(gameFile(f))) << "differs from the build's copy";
        EXPECT_FALSE(exists(first.file("game/" + f + ".part"))) << "temporary file left behind";
    }
}

TEST(ContentGenerator, BadInputIsRefusedWithAMessageAndNoPictures) {
    TempDir dir;
    // A regular file where the generator is told to put its folder, which it cannot create.
    dir.write("plainfile", "not a folder");
    struct Case {
        std::string arguments;
        int status;
        const char* message;
        std::string untouched;  // a picture that must not appear
    };
    // Argument mistakes exit with 2 and runtime failures with 1. Where a folder is named, no
    // ok.tga may appear in it.
    const Case cases[] = {
        {"", 2, "usage", ""},
        {shellQuoted(dir.file("a")) + " " + shellQuoted(CONTENT_SANS_FONT), 2, "usage", dir.file("a/textures/ok.tga")},
        {"''" + std::string(" ") + fonts(), 2, "must not be empty", ""},
        {shellQuoted(dir.file("plainfile")) + " " + fonts(), 1, "cannot create folder", ""},
        {shellQuoted(dir.file("b")) + " " + shellQuoted(dir.file("nofont.ttf")) + " " + shellQuoted(CONTENT_MONO_FONT), 1,
         "cannot open font", dir.file("b/textures/ok.tga")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string errors;
        EXPECT_EQ(runGenerator(dir, c.arguments, errors), c.status);
        // Only a part of the message has to appear in stderr.
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // An empty path means the case has no picture to check.
        if (!c.untouched.empty()) {
            EXPECT_FALSE(exists(c.untouched));
        }
    }
}
