// The game's own command-line options; GLUT's options are kept aside for glutInit.
#pragma once

#include <string>
#include <vector>

enum class CommandAction { Run, Help, Version, Error };
enum class WindowChoice { Unset, Window, FullScreen };

struct CommandLine {
    CommandAction action = CommandAction::Run;
    std::string error;  // one line, for CommandAction::Error
    WindowChoice window = WindowChoice::Unset;
    int windowWidth = 0;   // 0: the remembered (or default) size
    int windowHeight = 0;
    std::string dataFolder;  // --data DIR
    std::string userFolder;  // --user-dir DIR
    std::string replayFile;  // --replay FILE: play this replay in a window, then exit
    std::vector<std::string> glutArguments;  // the program name first, then GLUT's own options
};

// Reads --help, --version, --window[=WxH], --fullscreen, --data DIR, --user-dir DIR,
// --replay FILE (also written --data=DIR); GLUT's -display, -geometry (with their values), -direct, -indirect,
// -iconic, -gldebug and -sync go to glutArguments ("-geometry WxH..." also chooses a window of
// that size unless --fullscreen is given). Anything else is an error.
CommandLine parseCommandLine(int argc, const char* const* argv);

// "Usage: coldcrates [OPTION]..." and one line per option.
std::string commandLineUsage();
// "coldcrates <version>".
std::string versionText();
// "<version>" alone.
std::string gameVersionNumber();

// Reads "WxH" with both sides from 160 to 16384; false for anything else.
bool parseWindowSize(const std::string& text, int& width, int& height);
