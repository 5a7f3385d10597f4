// The settings file: every setting survives a round trip, a damaged or unknown line is skipped
// with a message and leaves the rest, and the options screen takes and gives the choices.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GLTestContext.h"
#include "OptionsScreen.h"
#include "Settings.h"
#include "TempDir.h"

namespace {
// Reads the whole file in binary mode so that carriage returns and other bytes are kept; a missing
// file yields an empty string.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}

TEST(SettingsFile, EverySettingSurvivesARoundTrip)
{
    TempDir folder(true);
    GameSettings written;
    written.displayMode = "800x600:32@75";
    written.fullScreen = false;
    written.windowWidth = 1280;
    written.windowHeight = 720;
    written.musicTrack = 5;
    written.autosave = false;
    written.techInfo = false;
    written.musicVolume = 30;
    written.effectsVolume = 100;
    written.mouseSpeed = 275;
    written.invertMouse = true;
    written.stepMovement = false;
    // writeSettings takes the relative name, so it resolves against the current directory, which
    // the folder.file checks show to be the temporary folder; a leftover settings.cfg.tmp would
    // mean the write was not completed by a rename.
    ASSERT_TRUE(writeSettings("settings.cfg", written));
    EXPECT_FALSE(std::ifstream(folder.file("settings.cfg.tmp")).good()) << "the temporary file is renamed away";

    GameSettings read;
    // Reading back a file written by writeSettings must produce no messages at all.
    testing::internal::CaptureStderr();
    readSettings("settings.cfg", read);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read.displayMode, written.displayMode);
    EXPECT_EQ(read.fullScreen, written.fullScreen);
    EXPECT_EQ(read.windowWidth, 1280);
    EXPECT_EQ(read.windowHeight, 720);
    EXPECT_EQ(read.musicTrack, 5);
    EXPECT_FALSE(read.autosave);
    EXPECT_FALSE(read.techInfo);
    EXPECT_EQ(read.musicVolume, 30);
    EXPECT_EQ(read.effectsVolume, 100);
    EXPECT_EQ(read.mouseSpeed, 275);
    EXPECT_TRUE(read.invertMouse);
    EXPECT_FALSE(read.stepMovement);
    // A false stepMovement is written as the word free on a line of its own; the leading newline
    // also shows it is not the first line of the file.
    EXPECT_NE(contents(folder.file("settings.cfg")).find("\nmovement = free\n"), std::string::npos);
}

TEST(SettingsFile, MovementIsStepsUnlessTheFileSaysFree)
{
    TempDir folder(true);
    EXPECT_TRUE(GameSettings().stepMovement) << "steps by default";
    struct Case {
        const char* line;
        bool steps;
        bool reported;
    } const cases[] = {{"movement = free\n", false, false}, {"movement = steps\n", true, false},
                       {"movement = sideways\n", true, true}, {"movement =\n", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        folder.write("settings.cfg", c.line);
        GameSettings read;
        testing::internal::CaptureStderr();
        readSettings("settings.cfg", read);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read.stepMovement, c.steps);
        EXPECT_EQ(messages.empty(), !c.reported) << messages;
    }
}

TEST(SettingsFile, DamagedAndUnknownLinesAreSkippedWithAMessage)
{
    TempDir folder(true);
    folder.write("settings.cfg",
                 "# a comment\n"
                 "\n"
                 "music_volume = 40\n"
                 "display_mode = 999x1:16@50\n"       // a size the game does not offer
                 "window_mode = sideways\n"
                 "window_size = 10x10\n"
                 "music_track = 7\n"
                 "autosave = maybe\n"
                 "effects_volume = 101\n"
                 "effects_volume = -3\n"
                 "colour_of_sky = blue\n"
                 "no equals sign here\n" +
                     std::string(300, 'x') + "\n" +
                     "garbage \x01\x02\xff = 1\n"
                     "technical_display = off\n"
                     "   window_mode=window   \r\n"
                     "mouse_speed = 24\n"
                     "mouse_speed = 301\n"
                     "mouse_speed = fast\n"
                     "invert_mouse = yes\n"
                     "mouse_speed = 150\n");
    GameSettings read;
    testing::internal::CaptureStderr();
    readSettings("settings.cfg", read);
    std::string messages = testing::internal::GetCapturedStderr();

    // Comparing against a fresh GameSettings keeps the test independent of the built-in default
    // values.
    GameSettings defaults;
    EXPECT_EQ(read.musicVolume, 40);
    EXPECT_FALSE(read.techInfo);
    EXPECT_FALSE(read.fullScreen);
    EXPECT_EQ(read.displayMode, defaults.displayMode);
    EXPECT_EQ(read.windowWidth, defaults.windowWidth);
    EXPECT_EQ(read.musicTrack, defaults.musicTrack);
    EXPECT_EQ(read.autosave, defaults.autosave);
    EXPECT_EQ(read.effectsVolume, defaults.effectsVolume);
    EXPECT_EQ(read.mouseSpeed, 150);
    EXPECT_EQ(read.invertMouse, defaults.invertMouse);

    // Each rejected line must be reported as "settings.cfg line N:", with N counting every
    // physical line.
    for (int line : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 20}) {
        std::string where = "settings.cfg line " + std::to_string(line) + ":";
        EXPECT_NE(messages.find(where), std::string::npos) << where << "\n" << messages;
    }
    for (int line : {3, 15, 16, 21})
        EXPECT_EQ(messages.find("line " + std::to_string(line) + ":"), std::string::npos) << messages;
    EXPECT_EQ(messages.find('\x01'), std::string::npos) << "control characters are not echoed";
}

TEST(SettingsFile, MissingFileOrFolderLeavesDefaultsSilently)
{
    TempDir folder(true);
    // A folder named settings.cfg is treated like a missing file: no message and no change to the
    // defaults.
    folder.makeFolder("settings.cfg");
    GameSettings read;
    testing::internal::CaptureStderr();
    readSettings("settings.cfg", read);
    readSettings("absent.cfg", read);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read.displayMode, GameSettings().displayMode);
}

TEST(SettingsFile, FailedWriteKeepsThePreviousFile)
{
    TempDir folder(true);
    folder.write("settings.cfg", "music_volume = 10\n");
    ::chmod(folder.file("settings.cfg").c_str(), 0444);  // a read-only file is left alone
    testing::internal::CaptureStderr();
    // The file is made read-only, so the write must fail, name the file in quotes on stderr, and
    // leave the old contents byte for byte.
    EXPECT_FALSE(writeSettings("settings.cfg", GameSettings()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"settings.cfg\""), std::string::npos);
    EXPECT_EQ(contents(folder.file("settings.cfg")), "music_volume = 10\n");
}

TEST(SettingsFile, NothingIsWrittenUntilTheGameChoosesAFile)
{
    TempDir folder(true);
    // Until a settings file has been chosen, rememberSettings must create nothing.
    ASSERT_FALSE(settingsFileInUse());
    rememberSettings();
    EXPECT_FALSE(std::ifstream(folder.file("settings.cfg")).good());
}

class SettingsOptions : public GLContextTest {};

TEST_F(SettingsOptions, OptionsScreenTakesAndGivesTheChoices)
{
    COptionsScreen options(-1, -1, -1, -1, -1, -1, -1, -1);
    GameSettings settings;
    settings.displayMode = "1152x864:32@85";
    settings.musicTrack = 3;
    settings.autosave = false;
    settings.techInfo = false;
    settings.mouseSpeed = 160;  // between the row's steps: the step below
    settings.invertMouse = true;
    applySettingsToOptions(options, settings);
    // Row 8 shows the mouse speed 160 as the step below it, 150%, which becomes a look sensitivity
    // of 1.5.
    EXPECT_EQ(options.rowText(8), "<150%>");
    EXPECT_EQ(options.rowText(9), "<on>");
    EXPECT_FLOAT_EQ(options.lookSensitivity, 1.5f);
    EXPECT_TRUE(options.invertLook);
    EXPECT_EQ(options.gameModeString(), "1152x864:32@85");
    EXPECT_EQ(options.rowText(4), "<off>");
    EXPECT_FALSE(options.autosave);
    EXPECT_FALSE(options.showTechInfo);
    EXPECT_EQ(options.committed.music, 3);

    // Escape goes back to the remembered choices, not the built-in ones.
    options.handleKey(GAME_KEY_RIGHT);
    // The Right key changes a row, and Escape then returns to the choices applied at 683 rather
    // than the screen's built-in values.
    options.handleKey(GAME_KEY_ESCAPE);
    EXPECT_EQ(options.gameModeString(), "1152x864:32@85");

    GameSettings taken;
    takeSettingsFromOptions(options, taken);
    EXPECT_EQ(taken.displayMode, "1152x864:32@85");
    EXPECT_EQ(taken.musicTrack, 3);
    EXPECT_FALSE(taken.autosave);
    EXPECT_FALSE(taken.techInfo);
    // After those keys, the mouse speed is taken back as the row's step 150 rather than the 160
    // that was applied.
    EXPECT_EQ(taken.mouseSpeed, 150);
    EXPECT_TRUE(taken.invertMouse);
}

// Options -> OK with nothing changed keeps hand-edited values between the rows' steps; a row
// the player moved replaces its value.
TEST_F(SettingsOptions, OkWithoutChangesKeepsHandEditedValues)
{
    COptionsScreen options(-1, -1, -1, -1, -1, -1, -1, -1);
    GameSettings settings;
    settings.musicVolume = 55;
    settings.effectsVolume = 73;
    settings.mouseSpeed = 110;
    applySettingsToOptions(options, settings);
    // A round trip with no row moved keeps 55, 73 and 110, even though they fall between the rows'
    // steps.
    takeSettingsFromOptions(options, settings);
    EXPECT_EQ(settings.musicVolume, 55);
    EXPECT_EQ(settings.effectsVolume, 73);
    EXPECT_EQ(settings.mouseSpeed, 110);

    // Changing committed.musicVolume counts as a moved row: 80 replaces 55, while the unmoved
    // effects volume keeps 73.
    options.committed.musicVolume = 80;
    takeSettingsFromOptions(options, settings);
    EXPECT_EQ(settings.musicVolume, 80);
    EXPECT_EQ(settings.effectsVolume, 73);
}

// A NUL byte damages only its own line: the line after it is read as ever.
TEST(SettingsFile, NulByteSkipsOnlyItsOwnLine)
{
    TempDir folder(true);
    // The explicit length 73 is needed because the literal contains NUL bytes; without it the
    // string would stop at the first NUL.
    std::ofstream("settings.cfg", std::ios::binary)
        << std::string("music_volume = 35\0\nautosave = off\neffects_volume = 1\0 5\nmouse_speed = 75\n", 73);
    GameSettings settings;
    testing::internal::CaptureStderr();
    readSettings("settings.cfg", settings);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.musicVolume, GameSettings().musicVolume);
    EXPECT_FALSE(settings.autosave) << "the line after the NUL byte is read";
    EXPECT_EQ(settings.effectsVolume, GameSettings().effectsVolume);
    EXPECT_EQ(settings.mouseSpeed, 75);
    EXPECT_NE(messages.find("settings.cfg line 1: \"music_volume = 35\" holds a NUL byte, ignored"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("line 3:"), std::string::npos) << messages;
}
