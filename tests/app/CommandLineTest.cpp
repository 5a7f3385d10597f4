// The game's command line: its own options, GLUT's options handed on, and errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace {
// Takes the words by value and puts the program name in front, so each case reads like the
// argument list main receives after argv[0].
CommandLine parse(std::vector<const char*> words)
{
    words.insert(words.begin(), "coldcrates");
    return parseCommandLine(static_cast<int>(words.size()), words.data());
}
}

// In the table a bare run leaves everything unset with sizes 0; -geometry with a size both passes
// on to GLUT and picks a 640x480 window, while a geometry of position only keeps the full-screen
// choice and a size of 0.
TEST(CommandLine, TableOfOptions)
{
    struct Case {
        std::vector<const char*> words;
        CommandAction action;
        WindowChoice window;
        int width, height;
        std::string data, user;
        std::vector<std::string> glut;  // after the program name
    } cases[] = {
        {{}, CommandAction::Run, WindowChoice::Unset, 0, 0, "", "", {}},
        {{"--help"}, CommandAction::Help, WindowChoice::Unset, 0, 0, "", "", {}},
        {{"-h"}, CommandAction::Help, WindowChoice::Unset, 0, 0, "", "", {}},
        {{"--window", "--version"}, CommandAction::Version, WindowChoice::Window, 0, 0, "", "", {}},
        {{"--window"}, CommandAction::Run, WindowChoice::Window, 0, 0, "", "", {}},
        {{"--window=800x600"}, CommandAction::Run, WindowChoice::Window, 800, 600, "", "", {}},
        {{"--window=1280x720", "--fullscreen"}, CommandAction::Run, WindowChoice::FullScreen, 1280, 720, "", "", {}},
        {{"--data", "/opt/cc", "--user-dir=here"}, CommandAction::Run, WindowChoice::Unset, 0, 0, "/opt/cc", "here", {}},
        {{"--data=/a b", "--user-dir", "x"}, CommandAction::Run, WindowChoice::Unset, 0, 0, "/a b", "x", {}},
        {{"-display", ":3", "-geometry", "640x480+0+0", "-sync"}, CommandAction::Run,
         WindowChoice::Window, 640, 480, "", "", {"-display", ":3", "-geometry", "640x480+0+0", "-sync"}},
        {{"--fullscreen", "-geometry", "+20+30"}, CommandAction::Run, WindowChoice::FullScreen, 0, 0, "", "",
         {"-geometry", "+20+30"}},
        {{"-direct", "-indirect", "-iconic", "-gldebug"}, CommandAction::Run, WindowChoice::Unset, 0, 0, "", "",
         {"-direct", "-indirect", "-iconic", "-gldebug"}},
    };
    for (const Case& c : cases) {
        // The case's words joined by spaces label each failure; line.error is added when the
        // action is wrong.
        std::string what;
        for (const char* w : c.words)
            what += std::string(w) + " ";
        CommandLine line = parse(c.words);
        EXPECT_EQ(line.action, c.action) << what << line.error;
        // Help and Version cases check only the action, so the window choice in the --window
        // --version row is never compared.
        if (c.action != CommandAction::Run)
            continue;
        EXPECT_EQ(line.window, c.window) << what;
        EXPECT_EQ(line.windowWidth, c.width) << what;
        EXPECT_EQ(line.windowHeight, c.height) << what;
        EXPECT_EQ(line.dataFolder, c.data) << what;
        EXPECT_EQ(line.userFolder, c.user) << what;
        std::vector<std::string> glut = c.glut;
        // The expected GLUT list also starts with the program name, as parse put it in front.
        glut.insert(glut.begin(), "coldcrates");
        EXPECT_EQ(line.glutArguments, glut) << what;
    }
}

TEST(CommandLine, ReplayNamesItsFile)
{
    // Both the separate and the = form name the file, spaces in the name kept; without --replay
    // the file name is empty.
    EXPECT_EQ(parse({"--replay", "best.rpl", "--window"}).replayFile, "best.rpl");
    EXPECT_EQ(parse({"--replay=/tmp/a b.rpl"}).replayFile, "/tmp/a b.rpl");
    EXPECT_EQ(parse({"--window"}).replayFile, "");
}

TEST(CommandLine, ErrorsNameTheWordAtFault)
{
    struct Case {
        std::vector<const char*> words;
        const char* inMessage;
    } cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"level01"}, "unknown option \"level01\""},
        {{"--fullscreen=yes"}, "unknown option \"--fullscreen=yes\""},
        {{"--window=800"}, "not \"800\""},
        {{"--window=0x0"}, "not \"0x0\""},
        {{"--window=99999x600"}, "not \"99999x600\""},
        {{"--window=800x600x2"}, "not \"800x600x2\""},
        {{"--window=-800x600"}, "not \"-800x600\""},
        {{"--data"}, "--data needs a folder"},
        {{"--user-dir="}, "--user-dir needs a folder"},
        {{"--replay"}, "--replay needs a file"},
        {{"--replay="}, "--replay needs a file"},
        {{"-display"}, "-display needs a value"},
    };
    // Every bad word must give an Error whose message quotes it or names the option missing its
    // value, all on one line.
    for (const Case& c : cases) {
        CommandLine line = parse(c.words);
        EXPECT_EQ(line.action, CommandAction::Error) << c.words[0];
        EXPECT_NE(line.error.find(c.inMessage), std::string::npos) << line.error;
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line: " << line.error;
    }
}

TEST(CommandLine, UsageNamesEveryOption)
{
    // The usage text must mention each listed option, GLUT's -display included.
    std::string usage = commandLineUsage();
    for (const char* option : {"--window", "--fullscreen", "--data", "--user-dir", "--replay", "--help", "--version",
                               "-display"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // rfind from position 0 returning 0 means the version text starts with the program name and a
    // space.
    EXPECT_EQ(versionText().rfind("coldcrates ", 0), 0u) << versionText();
}
