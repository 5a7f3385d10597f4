// Command-line parsing for the game.
#include "CommandLine.h"

#include <cstdlib>
#include <cstring>

#ifndef COLDCRATES_VERSION
// Used when the build defines no version; versionText then gives "coldcrates 0".
#define COLDCRATES_VERSION "0"
#endif

namespace {
// Bounds for each window side, shared by --window and -geometry: "1024x768" passes, "100x768"
// fails.
const int SMALLEST_SIDE = 160;
const int LARGEST_SIDE = 16384;

// GLUT's options that take a value, and those that stand alone.
const char* const GLUT_VALUE_OPTIONS[] = {"-display", "-geometry"};
// These words reach glutArguments unchanged. The value options also take the next argument along
// with them.
const char* const GLUT_FLAG_OPTIONS[] = {"-direct", "-indirect", "-iconic", "-gldebug", "-sync"};

// Exact, case-sensitive match against the first count entries of list.
bool isOneOf(const std::string& word, const char* const* list, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (word == list[i])
            return true;
    return false;
}

// Only plain digits are accepted, at most five, so atoi cannot overflow. "+800" and " 800" are
// refused, and "99999" is read but fails the range.
bool readSide(const std::string& digits, int& side)
{
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    side = std::atoi(digits.c_str());
    return side >= SMALLEST_SIDE && side <= LARGEST_SIDE;
}

// Takes the line by value, so the fields parsed so far are kept alongside the error.
CommandLine failed(CommandLine line, const std::string& message)
{
    line.action = CommandAction::Error;
    line.error = message;
    return line;
}
}

bool parseWindowSize(const std::string& text, int& width, int& height)
{
    // Splits at the first 'x'. With "800x600x2" the second side is "600x2", which fails the digit
    // check.
    size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0, h = 0;
    if (!readSide(text.substr(0, x), w) || !readSide(text.substr(x + 1), h))
        return false;
    // Both outputs are written only after both sides pass, so a failure leaves the caller's values
    // as they were.
    width = w;
    height = h;
    return true;
}

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    // glutInit expects the program name first. A missing argv[0] gets a fixed name instead.
    line.glutArguments.push_back(argc > 0 && argv[0] ? argv[0] : "coldcrates");
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i] ? argv[i] : "";
        std::string value;
        size_t equals = word.find('=');
        std::string name = word.substr(0, equals);
        // Only words starting with "--" are split at '='. "--window=800x600" gives name "--window"
        // and value "800x600", while "-geometry=800x600" stays whole and is refused as unknown.
        bool hasValue = word.compare(0, 2, "--") == 0 && equals != std::string::npos;
        if (hasValue)
            value = word.substr(equals + 1);
        else
            name = word;

        // Help and version return at once, so any later arguments, even invalid ones, are never
        // read.
        if (name == "--help" || name == "-h") {
            line.action = CommandAction::Help;
            return line;
        }
        if (name == "--version") {
            line.action = CommandAction::Version;
            return line;
        }
        // "--fullscreen=yes" skips this branch and, as a whole word, matches no list, so it is
        // reported as unknown.
        if (name == "--fullscreen" && !hasValue) {
            line.window = WindowChoice::FullScreen;
        } else if (name == "--window") {
            line.window = WindowChoice::Window;
            // A bare --window leaves both sides at 0, meaning the remembered or default size.
            if (hasValue && !parseWindowSize(value, line.windowWidth, line.windowHeight))
                return failed(line, "--window wants a size WxH, each side from 160 to 16384, not \"" + value + "\"");
        } else if (name == "--data" || name == "--user-dir" || name == "--replay") {
            const std::string needs = name == "--replay" ? " needs a file" : " needs a folder";
            if (!hasValue) {
                // The value comes from the next argument only when no '=' was given. "--data="
                // gives an empty value and fails below.
                if (i + 1 >= argc || !argv[i + 1])
                    return failed(line, name + needs);
                value = argv[++i];
            }
            if (value.empty())
                return failed(line, name + needs);
            (name == "--data" ? line.dataFolder : name == "--user-dir" ? line.userFolder : line.replayFile) = value;
        } else if (isOneOf(word, GLUT_VALUE_OPTIONS, sizeof GLUT_VALUE_OPTIONS / sizeof *GLUT_VALUE_OPTIONS)) {
            if (i + 1 >= argc || !argv[i + 1])
                return failed(line, word + " needs a value");
            std::string value = argv[++i];
            line.glutArguments.push_back(word);
            line.glutArguments.push_back(value);
            // "-geometry WxH+X+Y" asks for a window of that size, as in any X program.
            if (word == "-geometry") {
                // "800x600+10+20" yields "800x600". A size that does not parse is still passed to
                // GLUT, but it sets nothing here.
                std::string size = value.substr(0, value.find_first_of("+-"));
                int width = 0, height = 0;
                if (parseWindowSize(size, width, height)) {
                    line.windowWidth = width;
                    line.windowHeight = height;
                    // A --fullscreen given earlier wins over the geometry's window. One given
                    // later overrides it anyway.
                    if (line.window == WindowChoice::Unset)
                        line.window = WindowChoice::Window;
                }
            }
        } else if (isOneOf(word, GLUT_FLAG_OPTIONS, sizeof GLUT_FLAG_OPTIONS / sizeof *GLUT_FLAG_OPTIONS)) {
            line.glutArguments.push_back(word);
        } else {
            // Any other word, including plain arguments without a dash, ends parsing with an
            // error.
            return failed(line, "unknown option \"" + word + "\"");
        }
    }
    return line;
}

std::string commandLineUsage()
{
    return "Usage: coldcrates [OPTION]...\n"
           "Push crates of beer into fridges, room by room.\n"
           "\n"
           "  --window[=WxH]   play in a window (of W x H pixels)\n"
           "  --fullscreen     play on the full screen\n"
           "  --data DIR       read the game's data (maps, textures, sounds) from DIR\n"
           "  --user-dir DIR   keep saves, high scores, light maps and settings in DIR\n"
           "  --replay FILE    play the replay FILE in a window and exit: status 0 when it\n"
           "                   solves its level, 1 when not, 2 when FILE cannot be played\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "GLUT's own options (-display DISPLAY, -geometry WxH+X+Y, -direct, -indirect,\n"
           "-iconic, -gldebug, -sync) are passed on to GLUT.\n"
           "F11 switches between a window and the full screen while playing.\n"
           "Per-user folder: $COLDCRATES_HOME, else $XDG_DATA_HOME/coldcrates,\n"
           "else ~/.local/share/coldcrates. Each solved level's best play is kept there in\n"
           "replays/levelNN.rpl.\n";
}

std::string versionText()
{
    return std::string("coldcrates ") + COLDCRATES_VERSION + "\n";
}

std::string gameVersionNumber()
{
    return COLDCRATES_VERSION;
}
