// Remembered settings into and out of the options screen.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "OptionsScreen.h"
#include "Settings.h"
#include "Sound.h"

namespace {
// Choices are numbered 1..4 in the order of the sizes. The prefix includes the colon, so
// "1024x768:" does not match a size such as "1024x7680". A mode matching none gives 3, the
// 1024x768 entry.
int resolutionChoiceOf(const std::string& mode)
{
    static const char* const sizes[4] = {"640x480:", "800x600:", "1024x768:", "1152x864:"};
    for (int i = 0; i < 4; ++i)
        if (mode.compare(0, std::string(sizes[i]).size(), sizes[i]) == 0)
            return i + 1;
    return 3;
}

// A hand-edited value between the row's steps stays as written while the row still shows the
// step it was shown as; a value the player chose on the row replaces it.
int keptOrChosen(int remembered, int chosen, int step)
{
    // With a step of 10 and a remembered 65: 65/10*10 = 60. If 60 is still committed, 65 is kept;
    // if the player chose 70, 70 is taken.
    return remembered / step * step == chosen ? remembered : chosen;
}
}

void applySettingsToOptions(COptionsScreen& options, const GameSettings& settings)
{
    if (isDisplayModeOffered(settings.displayMode)) {
        const std::string& mode = settings.displayMode;
        options.resolutionChoice = resolutionChoiceOf(mode);
        // Depth choice 2 stands for 32 bits, 1 for 16.
        options.depthChoice = mode.find(":32@") != std::string::npos ? 2 : 1;
        options.refreshChoice = std::atoi(mode.c_str() + mode.find('@') + 1);
    }
    // The old track is read before committed is overwritten, so the music is closed and reopened
    // only when the track really changes.
    int previousTrack = options.committed.music;
    options.musicChoice = settings.musicTrack;
    options.autosaveChoice = settings.autosave ? 1 : 0;
    options.techInfoChoice = settings.techInfo ? 1 : 0;
    options.autosave = settings.autosave;
    options.showTechInfo = settings.techInfo;
    // The volume rows step by 10, so a remembered 65 shows as 60.
    options.musicVolumeChoice = settings.musicVolume / 10 * 10;
    options.effectsVolumeChoice = settings.effectsVolume / 10 * 10;
    // The row offers steps of 25: a hand-edited speed between them takes the step below.
    options.mouseSpeedChoice = settings.mouseSpeed / 25 * 25;
    options.invertMouseChoice = settings.invertMouse ? 1 : 0;
    // The look speed follows the rounded choice: 130 becomes 125 and gives 1.25.
    options.lookSensitivity = options.mouseSpeedChoice / 100.0f;
    options.invertLook = settings.invertMouse;
    options.movementChoice = settings.stepMovement ? 1 : 0;
    options.stepMovement = settings.stepMovement;
    // The committed choices are what takeSettingsFromOptions later compares against, to tell a
    // hand-edited value from a chosen one.
    options.committed = {options.resolutionChoice,  options.depthChoice,       options.refreshChoice,
                         options.musicChoice,       options.autosaveChoice,    options.techInfoChoice,
                         options.musicVolumeChoice, options.effectsVolumeChoice,
                         options.mouseSpeedChoice,  options.invertMouseChoice, options.movementChoice};

    if (settings.musicTrack != previousTrack) {
        soundCommand("close mynin");
        // When musicTrackFile gives no file, the music stays closed.
        if (const char* file = musicTrackFile(settings.musicTrack)) {
            std::string open = std::string("open ") + file + " alias mynin";
            soundCommand(open.c_str());
        }
    }
    char volume[48];
    // The mixer gets the remembered volumes unrounded, so a hand-edited 65 plays at 65 even though
    // the row shows 60.
    std::snprintf(volume, sizeof volume, "volume music %d", settings.musicVolume);
    soundCommand(volume);
    std::snprintf(volume, sizeof volume, "volume effects %d", settings.effectsVolume);
    soundCommand(volume);
}

void takeSettingsFromOptions(const COptionsScreen& options, GameSettings& settings)
{
    settings.displayMode = options.gameModeString();
    settings.musicTrack = options.committed.music;
    settings.autosave = options.autosave;
    settings.techInfo = options.showTechInfo;
    // This keeps hand-edited values between steps that the player did not change on the screen.
    settings.musicVolume = keptOrChosen(settings.musicVolume, options.committed.musicVolume, 10);
    settings.effectsVolume = keptOrChosen(settings.effectsVolume, options.committed.effectsVolume, 10);
    settings.mouseSpeed = keptOrChosen(settings.mouseSpeed, options.committed.mouseSpeed, 25);
    settings.invertMouse = options.committed.invertMouse == 1;
    settings.stepMovement = options.stepMovement;
}
