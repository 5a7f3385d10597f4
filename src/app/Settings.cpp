// Reading and writing the settings file, and moving settings in and out of the options screen.
#include "Settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CommandLine.h"
#include "Files.h"
#include "OptionsScreen.h"
#include "SafeWrite.h"
#include "SizeBound.h"

namespace {
// Characters of a line beyond this count are dropped, and the line is marked too long.
const int LONGEST_LINE = 200;

// The one settings object of the process, handed out by currentSettings. rememberSettings writes
// it only while settingsFile is not empty.
GameSettings settingsOfProcess;
std::string settingsFile;

std::string trimmed(const std::string& text)
{
    // Whitespace is cut at both ends; a line of whitespace alone becomes empty.
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool readNumber(const std::string& text, int low, int high, int& value)
{
    // Digits only, so a sign or space is refused. At most six digits keep atoi well inside int. On
    // any refusal the value is left untouched: "150" for music_volume fails the 0..100 range and
    // the old volume stays.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int number = std::atoi(text.c_str());
    if (number < low || number > high)
        return false;
    value = number;
    return true;
}

bool readSwitch(const std::string& text, bool& value)
{
    // Only the exact lower-case words count; "On" or "yes" is refused and the old value stays.
    if (text == "on" || text == "off") {
        value = text == "on";
        return true;
    }
    return false;
}

// One "key = value" line into the settings; false when the key or the value is not known.
bool applyLine(const std::string& key, const std::string& value, GameSettings& settings)
{
    if (key == "display_mode") {
        if (!isDisplayModeOffered(value))
            return false;
        settings.displayMode = value;
        return true;
    }
    if (key == "window_mode") {
        if (value != "window" && value != "fullscreen")
            return false;
        settings.fullScreen = value == "fullscreen";
        return true;
    }
    if (key == "window_size")
        return parseWindowSize(value, settings.windowWidth, settings.windowHeight);
    if (key == "music_track") {
        // "off" is stored as track 5, which writeSettings turns back into "off".
        if (value == "off") {
            settings.musicTrack = 5;
            return true;
        }
        return readNumber(value, 1, 4, settings.musicTrack);
    }
    if (key == "autosave")
        return readSwitch(value, settings.autosave);
    if (key == "technical_display")
        return readSwitch(value, settings.techInfo);
    if (key == "music_volume")
        return readNumber(value, 0, 100, settings.musicVolume);
    if (key == "effects_volume")
        return readNumber(value, 0, 100, settings.effectsVolume);
    if (key == "mouse_speed")
        return readNumber(value, 25, 300, settings.mouseSpeed);
    if (key == "invert_mouse")
        return readSwitch(value, settings.invertMouse);
    if (key == "movement") {
        if (value != "steps" && value != "free")
            return false;
        settings.stepMovement = value == "steps";
        return true;
    }
    return false;
}
}

bool isDisplayModeOffered(const std::string& mode)
{
    static const char* const sizes[] = {"640x480", "800x600", "1024x768", "1152x864"};
    size_t colon = mode.find(':'), at = mode.find('@');
    // Both separators must be present and '@' must come after ':'; find takes the first of each.
    if (colon == std::string::npos || at == std::string::npos || at < colon)
        return false;
    std::string size = mode.substr(0, colon), depth = mode.substr(colon + 1, at - colon - 1);
    bool sizeOffered = false;
    for (const char* offered : sizes)
        sizeOffered = sizeOffered || size == offered;
    int refresh = 0;
    // "1024x768:32@60" gives size "1024x768", depth "32" and refresh 60, inside 50..99: offered.
    // "800x600:24@60" fails on the depth.
    return sizeOffered && (depth == "16" || depth == "32") && readNumber(mode.substr(at + 1), 50, 99, refresh);
}

namespace {
// One line of the file, read to its line feed whatever it holds. False at the end of the file.
// A NUL byte or an overlong line damages only the line it is in.
bool readSettingsLine(FILE* file, std::string& line, bool& tooLong, bool& hasNul)
{
    // An empty line that ends in a line feed still returns true. Only the end of the file with
    // nothing read returns false, so a last line without a line feed is still handled.
    line.clear();
    tooLong = hasNul = false;
    int c = EOF;
    bool any = false;
    // A damaged line is read all the way to its line feed, so the next line starts on a line of
    // its own.
    while ((c = std::fgetc(file)) != EOF && c != '\n') {
        any = true;
        if (c == '\0')
            hasNul = true;
        else if (line.size() < static_cast<size_t>(LONGEST_LINE))
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    return any || c == '\n';
}

// Printable characters only, so that a damaged file cannot garble the terminal.
std::string printable(std::string text)
{
    // Bytes outside 32..126 become '?', including tabs and any byte above 126.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            c = '?';
    return text;
}
}

void readSettings(const char* gamePath, GameSettings& settings)
{
    FILE* file = openGameFile(gamePath, "r");
    if (!file)
        return;
    // A file over the size bound is ignored as a whole, and the settings keep the values they were
    // given.
    if (!withinSizeBound(file, SETTINGS_FILE_BOUND, gamePath)) {
        std::fclose(file);
        return;
    }
    std::string line;
    bool tooLong = false, hasNul = false;
    int lineNumber = 0;
    while (readSettingsLine(file, line, tooLong, hasNul)) {
        // Blank and comment lines are counted too, so the numbers in messages match the lines of
        // the file.
        ++lineNumber;
        if (tooLong) {
            std::fprintf(stderr, "coldcrates: %s line %d: too long, ignored\n", gamePath, lineNumber);
            continue;
        }
        if (hasNul) {
            std::fprintf(stderr, "coldcrates: %s line %d: \"%s\" holds a NUL byte, ignored\n", gamePath, lineNumber,
                         printable(trimmed(line)).c_str());
            continue;
        }
        line = trimmed(line);
        // Trimming comes first, so an indented '#' line is a comment as well.
        if (line.empty() || line[0] == '#')
            continue;
        size_t equals = line.find('=');
        // The split is at the first '=', so a value may hold '='. A line without '=' is reported
        // whole.
        std::string key = equals == std::string::npos ? line : trimmed(line.substr(0, equals));
        std::string value = equals == std::string::npos ? "" : trimmed(line.substr(equals + 1));
        // Lines apply in order, so a key given twice ends with its later valid value.
        if (equals == std::string::npos || !applyLine(key, value, settings))
            std::fprintf(stderr, "coldcrates: %s line %d: \"%s\" is not a setting, ignored\n", gamePath,
                         lineNumber, printable(line).c_str());
    }
    std::fclose(file);
}

bool writeSettings(const char* gamePath, const GameSettings& settings)
{
    char track[8];
    std::snprintf(track, sizeof track, "%d", settings.musicTrack);
    char text[1024];
    int length = std::snprintf(text, sizeof text,
                               "# Cold Crates settings, written by the game.\n"
                               "display_mode = %s\n"
                               "window_mode = %s\n"
                               "window_size = %dx%d\n"
                               "music_track = %s\n"
                               "autosave = %s\n"
                               "technical_display = %s\n"
                               "music_volume = %d\n"
                               "effects_volume = %d\n"
                               "mouse_speed = %d\n"
                               "invert_mouse = %s\n"
                               "movement = %s\n",
                               settings.displayMode.c_str(), settings.fullScreen ? "fullscreen" : "window",
                               settings.windowWidth, settings.windowHeight,
                               settings.musicTrack == 5 ? "off" : track, settings.autosave ? "on" : "off",
                               settings.techInfo ? "on" : "off", settings.musicVolume, settings.effectsVolume,
                               settings.mouseSpeed, settings.invertMouse ? "on" : "off",
                               settings.stepMovement ? "steps" : "free");
    // snprintf returns the length it needed. A result of 1024 or more means the text was cut,
    // which a long display mode can cause, and a cut file is never written.
    if (length <= 0 || length >= static_cast<int>(sizeof text)) {
        std::fprintf(stderr, "coldcrates: the settings do not fit their file, %s is kept\n", gamePath);
        return false;
    }
    // A file too large to be read is not the game's to replace (nor is one that cannot be
    // read at all: the atomic writer refuses that); the atomic writer says on stderr why,
    // when it cannot write.
    if (!pathWithinSizeBound(nativePath(gamePath).c_str(), SETTINGS_FILE_BOUND, gamePath)) {
        std::fprintf(stderr, "coldcrates: %s is kept as it is; the settings are not remembered\n", gamePath);
        return false;
    }
    return writeFileAtomically(gamePath, std::string(text, length));
}

GameSettings& currentSettings()
{
    return settingsOfProcess;
}

void useSettingsFile(const char* gamePath)
{
    // A null path clears the choice, and rememberSettings then writes nothing.
    settingsFile = gamePath ? gamePath : "";
}

bool settingsFileInUse()
{
    return !settingsFile.empty();
}

void rememberSettings()
{
    // The result is dropped here; writeSettings has already said on stderr why a write failed.
    if (!settingsFile.empty())
        writeSettings(settingsFile.c_str(), settingsOfProcess);
}
