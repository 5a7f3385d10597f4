// Fuzz target: the settings file "settings.cfg". Whatever it holds, every value read is one
// the options offer, and the settings written back read back the same.
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "Settings.h"

namespace {
// The flags need no range check. Each numeric field must fall within the same bounds the options
// and the command line use, so a musicTrack of 0 or 6, or a window side of 159, fails the target.
bool inRange(const GameSettings& s)
{
    return isDisplayModeOffered(s.displayMode) && s.windowWidth >= 160 && s.windowWidth <= 16384 &&
           s.windowHeight >= 160 && s.windowHeight <= 16384 && s.musicTrack >= 1 && s.musicTrack <= 5 &&
           s.musicVolume >= 0 && s.musicVolume <= 100 && s.effectsVolume >= 0 && s.effectsVolume <= 100 &&
           s.mouseSpeed >= 25 && s.mouseSpeed <= 300;
}

// Field-by-field equality. Any field compared here must survive a write and a second read
// unchanged.
bool same(const GameSettings& a, const GameSettings& b)
{
    return a.displayMode == b.displayMode && a.fullScreen == b.fullScreen && a.windowWidth == b.windowWidth &&
           a.windowHeight == b.windowHeight && a.musicTrack == b.musicTrack && a.autosave == b.autosave &&
           a.techInfo == b.techInfo && a.musicVolume == b.musicVolume && a.effectsVolume == b.effectsVolume &&
           a.mouseSpeed == b.mouseSpeed && a.invertMouse == b.invertMouse;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Runs once before any input, so the relative path "settings.cfg" used by every run points
    // into the scratch folder.
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input bytes become the settings file as they are. The result of readSettings is not
    // checked: whatever settings ends up holding must still pass inRange.
    writeScratchFile("settings.cfg", data, size);
    GameSettings settings;
    readSettings("settings.cfg", settings);
    if (!inRange(settings)) {
        std::fprintf(stderr, "fuzz: a setting outside what the options offer\n");
        __builtin_trap();
    }
    // The write replaces the fuzz input on disk, so the second read sees only what writeSettings
    // produced.
    if (!writeSettings("settings.cfg", settings))
        __builtin_trap();
    GameSettings again;
    readSettings("settings.cfg", again);
    if (!same(settings, again)) {
        std::fprintf(stderr, "fuzz: the settings written back read back otherwise\n");
        __builtin_trap();
    }
    return 0;
}
