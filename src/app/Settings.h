// The player's remembered settings: a small text file "key = value" in the per-user folder,
// read at start and written (atomically) whenever the options or the window mode change.
#pragma once

#include <string>

struct GameSettings {
    std::string displayMode = "1024x768:16@50";  // game mode "WxH:BPP@HZ" of the options screen
    bool fullScreen = true;
    int windowWidth = 1024;
    int windowHeight = 768;
    int musicTrack = 1;       // 1..4, 5 off
    bool autosave = true;
    bool techInfo = true;
    // Effects keep headroom above the music, so that they do not clip on top of it.
    int musicVolume = 60;     // 0..100
    int effectsVolume = 80;   // 0..100
    int mouseSpeed = 100;     // 25..300 percent of the standard mouse-look turn per pixel
    bool invertMouse = false; // moving the mouse up looks down
    bool stepMovement = true; // "movement = steps": one key, one cell; "free": walking as one likes
};

// Reads settings from a game path over the given values. A missing file leaves them as they
// are; a damaged or unknown line is skipped with a message on stderr naming the line.
void readSettings(const char* gamePath, GameSettings& settings);
// Writes the file beside its target and renames it over it when complete; false (and a message
// on stderr) when that fails, and the previous file is kept.
bool writeSettings(const char* gamePath, const GameSettings& settings);

// The settings of this process. They are written back only once a file has been chosen with
// useSettingsFile (the game does that at start; tests leave it off and write nothing).
GameSettings& currentSettings();
void useSettingsFile(const char* gamePath);
bool settingsFileInUse();
// Writes the current settings to the chosen file, if any.
void rememberSettings();

// "WxH:BPP@HZ" with a size, depth and refresh rate the options screen offers.
bool isDisplayModeOffered(const std::string& mode);

class COptionsScreen;
// Puts the remembered choices into a fresh options screen and opens the remembered track.
void applySettingsToOptions(COptionsScreen& options, const GameSettings& settings);
// Takes the options screen's committed choices into the settings.
void takeSettingsFromOptions(const COptionsScreen& options, GameSettings& settings);
