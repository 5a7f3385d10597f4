// Options: display mode, music track, autosave, the HUD's technical panel and the loudness of
// music and effects.
// Choices are edited on copies and applied only with OK.
#pragma once

#include <string>

#include "Screen.h"

struct OptionChoices {
    int resolution;  // 1 640x480, 2 800x600, 3 1024x768, 4 1152x864
    int depth;       // 1 16 bits, 2 32 bits
    int refresh;     // 50..99 Hz
    int music;       // 1..4 tracks, 5 off
    int autosave;    // 0 or 1
    int techInfo;    // 0 or 1
    int musicVolume;    // 0..100 in steps of 10
    int effectsVolume;  // 0..100 in steps of 10
};

// The file of music track 1..4; null for any other number (5 is "off").
const char* musicTrackFile(int track);

class COptionsScreen : public CScreen {
public:
    int titleTexture;
    int resolutionTexture;
    int depthTexture;
    int refreshTexture;
    int musicTexture;
    int autosaveTexture;
    int techInfoTexture;
    int okTexture;

    // 0 resolution, 1 depth, 2 refresh, 3 music, 4 autosave, 5 tech info, 6 music volume,
    // 7 effects volume, 8 OK
    int optionRow;
    int resolutionChoice;
    int depthChoice;
    int refreshChoice;
    int musicChoice;
    int autosaveChoice;
    int techInfoChoice;
    int musicVolumeChoice;
    int effectsVolumeChoice;
    OptionChoices committed;
    bool autosave;
    bool showTechInfo;
    bool selectionMoved;

    // Reads the current game mode from GLUT.
    COptionsScreen(int title, int resolution, int depth, int refresh, int music, int autosavePicture,
                   int techInfo, int ok);

    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    // Returns 1 stay, 0 left with OK, -1 left with Escape.
    int handleKey(unsigned char key);

    // "800x600:16@60" for the current choices.
    std::string gameModeString() const;
    // The text shown for a row's current choice, e.g. "<1024x768>", "<85Hz>", "<off>", "<60%>".
    std::string rowText(int row) const;

private:
    // Steps the highlighted row's choice by -1 or +1 with wrapping.
    void changeChoice(int delta);
    // OK: music, flags and committed copies, then the display mode; returns 0.
    int applyChoices();
};
