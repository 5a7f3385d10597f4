// Where the game reads its data and keeps the player's files: the folder choice for a build
// tree, an install tree and the options and variables that override them, and reads that fall
// back from the per-user folder to the data folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Files.h"
#include "TempDir.h"
#include "UserPaths.h"

namespace {
// A build tree (game/coldcrates beside game/maps) and an install tree (bin/coldcrates,
// share/coldcrates/maps) side by side.
struct Trees {
    // The root folder holding both trees, the player's home and an unrelated working directory.
    TempDir root;
    // Builds a build tree and an install tree side by side under one root, each with an empty file
    // as the executable and a maps folder. It also builds a home folder and "elsewhere", a working
    // directory outside both trees.
    Trees()
    {
        root.write("build/game/coldcrates", "");
        root.makeFolder("build/game/maps");
        root.write("usr/bin/coldcrates", "");
        root.makeFolder("usr/share/coldcrates/maps");
        root.makeFolder("home/player");
        root.makeFolder("elsewhere");
    }
    // Returns absolute paths under the root for the executable, the working directory and the
    // home. Options and variables stay empty for each test to set.
    FolderChoice choice(const std::string& executable) const
    {
        FolderChoice c;
        c.executable = root.file(executable);
        c.workingDirectory = root.file("elsewhere");
        c.home = root.file("home/player");
        return c;
    }
};
}

TEST(ChooseGameFolders, TableOfTreesOptionsAndVariables)
{
    Trees t;
    const std::string home = t.root.file("home/player");
    const std::string build = t.root.file("build/game");
    const std::string share = t.root.file("usr/share/coldcrates");

    // Each row holds a label, then the executable, --data, --user-dir, COLDCRATES_HOME and
    // XDG_DATA_HOME, then the expected data and user folders. An empty string stands for an option
    // or variable that is not given.
    struct Case {
        const char* what;
        std::string executable, dataOption, userOption, coldcratesHome, xdgDataHome;
        std::string expectedData, expectedUser;
    } cases[] = {
        {"build tree keeps everything in its folder", "build/game/coldcrates", "", "", "", "", build, build},
        {"install tree: data in share, files in ~/.local/share", "usr/bin/coldcrates", "", "", "", "", share,
         home + "/.local/share/coldcrates"},
        {"XDG_DATA_HOME moves the user folder", "usr/bin/coldcrates", "", "", "", "/xdg", share, "/xdg/coldcrates"},
        {"a relative XDG_DATA_HOME is ignored", "usr/bin/coldcrates", "", "", "", "xdg", share,
         home + "/.local/share/coldcrates"},
        {"COLDCRATES_HOME wins over XDG", "usr/bin/coldcrates", "", "", "/mine", "/xdg", share, "/mine"},
        {"COLDCRATES_HOME applies to a build tree too", "build/game/coldcrates", "", "", "/mine", "", build, "/mine"},
        {"--user-dir wins over everything, relative to the working directory", "usr/bin/coldcrates", "", "me",
         "/mine", "/xdg", share, t.root.file("elsewhere/me")},
        {"--data names the data; a writable build folder keeps the files", "usr/bin/coldcrates", "../build/game",
         "", "", "", build, build},
        {"--data naming an install's share folder never takes the files", "build/game/coldcrates",
         share, "", "", "", share, home + "/.local/share/coldcrates"},
    };
    // Relative options resolve against the working directory "elsewhere". For example, --data
    // "../build/game" gives elsewhere/../build/game, the build folder, and --user-dir "me" gives
    // elsewhere/me.
    for (const Case& c : cases) {
        FolderChoice choice = t.choice(c.executable);
        choice.dataOption = c.dataOption;
        choice.userOption = c.userOption;
        choice.coldcratesHome = c.coldcratesHome;
        choice.xdgDataHome = c.xdgDataHome;
        GameFolders folders = chooseGameFolders(choice);
        EXPECT_EQ(folders.data, c.expectedData) << c.what;
        EXPECT_EQ(folders.user, c.expectedUser) << c.what;
    }
}

TEST(ChooseGameFolders, ReadOnlyDataFolderSendsFilesToTheUserFolder)
{
    Trees t;
    const std::string data = t.root.file("build/game");
    // Mode 0555 makes the build folder read-only. The access check then finds out whether that
    // really holds for this user.
    ASSERT_EQ(chmod(data.c_str(), 0555), 0);
    if (access(data.c_str(), W_OK) == 0) {
        chmod(data.c_str(), 0755);
        GTEST_SKIP() << "running as root: every folder is writable";
    }
    GameFolders folders = chooseGameFolders(t.choice("build/game/coldcrates"));
    // The write bit is restored straight after the call, before any check, so the folder is
    // writable again whatever the checks below find, and the tree can be removed.
    chmod(data.c_str(), 0755);
    EXPECT_EQ(folders.data, data);
    EXPECT_EQ(folders.user, t.root.file("home/player/.local/share/coldcrates"));
}

TEST(EnterGameFolders, UserFilesWinOverShippedOnesAndWritesStayInTheUserFolder)
{
    TempDir root;
    root.write("data/maps/level01.s3d", "shipped level");
    root.write("data/lightmaps/0.tga", "shipped map");
    root.write("data/saves/stray.sav", "");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);

    // Only data and user are given, so the config folder is left at its default.
    GameFolders folders{root.file("data"), root.file("user/deep/coldcrates")};
    ASSERT_TRUE(enterGameFolders(folders));
    root.write("user/deep/coldcrates/lightmaps/0.tga", "baked map");
    root.write("user/deep/coldcrates/saves/mine.sav", "");

    // Reads at most 63 bytes of a game file through openGameFile, or returns "(none)" when it
    // cannot be opened.
    auto readAll = [](const char* path) {
        FILE* file = openGameFile(path, "r");
        if (!file)
            return std::string("(none)");
        char text[64] = {};
        size_t length = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        return std::string(text, length);
    };
    EXPECT_EQ(readAll("maps\\level01.s3d"), "shipped level");
    // The user folder's lightmap wins over the shipped one with the same name, while the level,
    // absent from the user folder, falls back to the data folder.
    EXPECT_EQ(readAll("lightmaps\\0.tga"), "baked map");
    EXPECT_EQ(readAll("maps\\missing.s3d"), "(none)");
    EXPECT_EQ(readableGamePath("maps\\level01.s3d"), root.file("data/maps/level01.s3d"));
    // A file found in the user folder comes back as a relative path with forward slashes. A file
    // found in the data folder comes back as an absolute path.
    EXPECT_EQ(readableGamePath("saves\\mine.sav"), "saves/mine.sav");
    std::vector<std::string> saves = {"mine.sav", "stray.sav"};
    // The list joins both folders: mine.sav from the user folder and stray.sav from the data
    // folder, in this order.
    EXPECT_EQ(listGameFiles("saves", ".sav"), saves);

    // Writing never falls back: without a maps folder of its own the user folder refuses it,
    // and the shipped file is left alone.
    FILE* written = openGameFile("maps\\level01.s3d", "w");
    EXPECT_EQ(written, nullptr);
    if (written)
        std::fclose(written);
    EXPECT_EQ(readAll("maps\\level01.s3d"), "shipped level");

    // Clearing the data folder and restoring the working directory keep this test's folders from
    // affecting later tests, since entering the folders changed both.
    setGameDataFolder("");
    ASSERT_EQ(chdir(previous), 0);
}

TEST(EnterGameFolders, UnusableUserFolderIsReported)
{
    TempDir root;
    root.write("blocker", "a file where a folder should be");
    // "blocker" is a file, so a folder cannot be created below it.
    GameFolders folders{root.path(), root.file("blocker/coldcrates")};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(enterGameFolders(folders));
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("cannot create the folder"), std::string::npos) << message;
}

TEST(ChooseGameFolders, SettingsGoToTheConfigFolderUnlessOneFolderWasChosen)
{
    Trees t;
    const std::string home = t.root.file("home/player");
    const std::string build = t.root.file("build/game");
    struct Case {
        const char* what;
        // Besides the label and executable, only --user-dir, COLDCRATES_HOME and XDG_CONFIG_HOME
        // vary here. Rows where a single folder was chosen expect the settings in that folder,
        // even when XDG_CONFIG_HOME is set.
        std::string executable, userOption, coldcratesHome, xdgConfigHome, expectedConfig;
    } cases[] = {
        {"installed: ~/.config/coldcrates", "usr/bin/coldcrates", "", "", "", home + "/.config/coldcrates"},
        {"XDG_CONFIG_HOME moves it", "usr/bin/coldcrates", "", "", "/cfg", "/cfg/coldcrates"},
        {"a relative XDG_CONFIG_HOME is ignored", "usr/bin/coldcrates", "", "", "cfg", home + "/.config/coldcrates"},
        {"--user-dir keeps everything together", "usr/bin/coldcrates", "me", "", "/cfg", t.root.file("elsewhere/me")},
        {"COLDCRATES_HOME keeps everything together", "usr/bin/coldcrates", "", "/mine", "/cfg", "/mine"},
        {"a build tree keeps everything in its folder", "build/game/coldcrates", "", "", "/cfg", build},
    };
    for (const Case& c : cases) {
        FolderChoice choice = t.choice(c.executable);
        choice.userOption = c.userOption;
        choice.coldcratesHome = c.coldcratesHome;
        choice.xdgConfigHome = c.xdgConfigHome;
        EXPECT_EQ(chooseGameFolders(choice).config, c.expectedConfig) << c.what;
    }
}

TEST(EnterGameFolders, OldSettingsMoveOnceToTheConfigFolder)
{
    TempDir root;
    root.write("data/maps/level01.s3d", "level");
    root.write("user/settings.cfg", "music_track = 2\n");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    GameFolders folders{root.file("data"), root.file("user"), root.file("config/coldcrates")};

    ASSERT_TRUE(enterGameFolders(folders));
    struct stat info;
    // After the first entry the old settings file is gone from the user folder, and its text is
    // found in the config folder.
    EXPECT_NE(stat(root.file("user/settings.cfg").c_str(), &info), 0) << "the old file stayed";
    EXPECT_EQ(settingsFilePath(folders), root.file("config/coldcrates/settings.cfg"));
    FILE* moved = std::fopen(settingsFilePath(folders).c_str(), "r");
    ASSERT_NE(moved, nullptr);
    char text[32] = {};
    EXPECT_GT(std::fread(text, 1, sizeof text - 1, moved), 0u);
    std::fclose(moved);
    EXPECT_STREQ(text, "music_track = 2\n");

    // Once there, the config folder's file wins: a stray old one is left where it is.
    root.write("user/settings.cfg", "music_track = 4\n");
    ASSERT_TRUE(enterGameFolders(folders));
    EXPECT_EQ(stat(root.file("user/settings.cfg").c_str(), &info), 0);
    moved = std::fopen(settingsFilePath(folders).c_str(), "r");
    ASSERT_NE(moved, nullptr);
    std::memset(text, 0, sizeof text);
    EXPECT_GT(std::fread(text, 1, sizeof text - 1, moved), 0u);
    std::fclose(moved);
    // The second entry keeps the config folder's copy (value 2) and leaves the stray file (value
    // 4) in place.
    EXPECT_STREQ(text, "music_track = 2\n");

    setGameDataFolder("");
    ASSERT_EQ(chdir(previous), 0);
}

TEST(DataFolderHoldsLevels, FolderWithoutLevelFilesIsNamedOnStderr)
{
    TempDir root;
    root.makeFolder("none");
    root.makeFolder("empty/maps");
    root.write("good/maps/level01.s3d", "level");
    // "none" has no maps folder and "empty" has one with no levels. Both are refused, and the
    // message quotes the folder's full path.
    for (const char* folder : {"none", "empty"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(dataFolderHoldsLevels(root.file(folder))) << folder;
        std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("\"" + root.file(folder) + "\""), std::string::npos) << message;
    }
    EXPECT_TRUE(dataFolderHoldsLevels(root.file("good")));
}
