// Options: display mode, music track, autosave, the HUD's technical panel, the loudness of
// music and effects, the mouse look's speed and direction, and steps or free walking.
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
    int mouseSpeed;     // 25..300 percent of the standard turn per pixel, in steps of 25
    int invertMouse;    // 0 or 1
    int movement;       // 1 steps from cell to cell, 0 free walking
};

// The file of music track 1..4; null for any other number (5 is "off").
const char* musicTrackFile(int track);

class COptionsScreen : public CScreen {
public:
    // The label pictures of the first six rows are kept but not drawn: every row is labelled
    // in text, in one font and one pair of colours.
    int titleTexture;
    int resolutionTexture;
    int depthTexture;
    int refreshTexture;
    int musicTexture;
    int autosaveTexture;
    int techInfoTexture;
    int okTexture;

    // 0 resolution, 1 depth, 2 refresh, 3 music, 4 autosave, 5 tech info, 6 music volume,
    // 7 effects volume, 8 mouse speed, 9 invert mouse, 10 movement, 11 OK
    int optionRow;
    int resolutionChoice;
    int depthChoice;
    int refreshChoice;
    int musicChoice;
    int autosaveChoice;
    int techInfoChoice;
    int musicVolumeChoice;
    int effectsVolumeChoice;
    int mouseSpeedChoice;
    int invertMouseChoice;
    int movementChoice;
    OptionChoices committed;
    bool autosave;
    bool showTechInfo;
    bool selectionMoved;
    // Mouse look, handed to the player at every mouse motion: the turn per pixel as a multiple
    // of the standard (1.0, about 2,360 pixels for a quarter turn), and up/down swapped.
    // OK sets them from the mouse rows.
    float lookSensitivity = 1.0f;
    bool invertLook = false;
    // Steps from cell to cell (true) or free walking: the game keeps its own setting and hands
    // it in before the screen opens; OK sets it from the movement row.
    bool stepMovement = true;

    // Reads the display mode in use.
    COptionsScreen(int title, int resolution, int depth, int refresh, int music, int autosavePicture,
                   int techInfo, int ok);

    // Shows the screen afresh: every row shows the setting in force (F7 and earlier visits
    // may have changed them since), the first row highlighted.
    void open();
    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    // Row under the pointer (overlay coordinates) highlighted: 0 nothing there, 1 OK (a click
    // chooses it), 2 a setting (a click steps it on).
    int pointAt(int x, int y);
    // Returns 1 stay, 0 left with OK, -1 left with Escape.
    int handleKey(GameKey key);

    // "800x600:16@60" for the current choices.
    std::string gameModeString() const;
    // Opens the committed music track as the game's music (none for "off"), without playing it.
    void openChosenMusic() const;
    // The text shown for a row's current choice, e.g. "<1024x768>", "<85Hz>", "<off>", "<60%>".
    std::string rowText(int row) const;

private:
    // Every row back to the setting in force (opening the screen, Escape).
    void showCommittedChoices();
    // Steps the highlighted row's choice by -1 or +1 with wrapping.
    void changeChoice(int delta);
    // OK: music, flags and committed copies, then the display mode; returns 0.
    int applyChoices();
};
