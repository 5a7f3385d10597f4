// Options screen: edits copies of the display mode, music and switches; OK applies them.
#include "OptionsScreen.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "Game.h"
#include "MusicTrackLabels.h"
#include "OverlayText.h"
#include "Sound.h"
#include "Window.h"

namespace {
// Row numbers give both the drawing order and the Up/Down order; ROW_LABELS is indexed by them,
// and ROW_OK follows the 11 setting rows.
const int ROW_RESOLUTION = 0;
const int ROW_DEPTH = 1;
const int ROW_REFRESH = 2;
const int ROW_MUSIC = 3;
const int ROW_AUTOSAVE = 4;
const int ROW_TECH_INFO = 5;
const int ROW_MUSIC_VOLUME = 6;
const int ROW_EFFECTS_VOLUME = 7;
const int ROW_MOUSE_SPEED = 8;
const int ROW_INVERT_MOUSE = 9;
const int ROW_MOVEMENT = 10;
const int ROW_OK = 11;
const int ROW_COUNT = 12;
// Every setting row is drawn the same way: its label and its value as text in the overlay font,
// in the highlight colours, one row every ROW_SPACING units; OK follows the last row.
const char* const ROW_LABELS[ROW_OK] = {"Resolution",   "Colour depth",   "Refresh rate", "Music",
                                        "Autosave",     "Tech info",      "Music volume",
                                        "Effects volume", "Mouse speed",  "Invert mouse",
                                        "Movement"};
const int LABEL_X = 190;
const int VALUE_X = 360;
const int FIRST_BASELINE = 191;
const int ROW_SPACING = 25;
const int ROW_HEIGHT = 22;  // the part of a row above its baseline that the pointer hits
// Volumes move in steps of 10 percent.
const int VOLUME_STEP = 10;
// Mouse speed in percent of the standard turn per pixel: a quarter to three times.
const int MOUSE_SPEED_STEP = 25;
const int MOUSE_SPEED_MIN = 25;
const int MOUSE_SPEED_MAX = 300;
// Effects keep headroom above the music, so that they do not clip on top of it.
const int DEFAULT_MUSIC_VOLUME = 60;
const int DEFAULT_EFFECTS_VOLUME = 80;

// The refresh rate wraps between 50 and 99 Hz, and the constructor clamps the rate in use into
// this range.
const int REFRESH_MIN = 50;
const int REFRESH_MAX = 99;
// musicChoice 1 to 4 indexes MUSIC_FILES and MUSIC_TRACK_LABELS at choice - 1; 5 means no music.
const int MUSIC_OFF = 5;

// Indexed by choice - 1: resolutionChoice 1 to 4, depthChoice 1 to 2.
const char* const RESOLUTION_TEXTS[4] = {"640x480", "800x600", "1024x768", "1152x864"};
const char* const DEPTH_TEXTS[2] = {"16", "32"};
const char* const MUSIC_FILES[4] = {"sounds/gaga.mp3", "sounds/sofarockers.mp3",
                                    "sounds/praiseyou.mp3", "sounds/harvesterofsorrow.mp3"};

// For example, row 2 has its baseline at 191 + 50 = 241.
int rowBaseline(int row) { return FIRST_BASELINE + row * ROW_SPACING; }
// OK a little below the last row.
const int OK_TOP = FIRST_BASELINE + (ROW_OK - 1) * ROW_SPACING + 14;
// OK_TOP is 191 + 250 + 14 = 455, so OK spans 455 to 480 and the panel ends at 490.
const int OK_BOTTOM = OK_TOP + 25;
const int PANEL_TOP = 130;
const int PANEL_BOTTOM = OK_BOTTOM + 10;

// Steps a value by delta within [low, high], wrapping at both ends.
int wrapStep(int value, int delta, int low, int high) {
    // For example, wrapStep(4, 1, 1, 4) gives 1, and wrapStep(1, -1, 1, 4) gives 4.
    value += delta;
    if (value > high) return low;
    if (value < low) return high;
    return value;
}

// For example, a volume of 100 plus 10 stays 100.
int clampedStep(int value, int delta, int low, int high) {
    value += delta;
    return value < low ? low : value > high ? high : value;
}

void sendVolume(const char* group, int percent) {
    char command[40];
    // Builds a command such as "volume music 60".
    std::snprintf(command, sizeof command, "volume %s %d", group, percent);
    soundCommand(command);
}

int percentOf(float multiple) {
    // Rounds to the nearest percent, so 1.25 gives 125 even if the float sits slightly below it.
    return (int)std::lround(multiple * 100.0f);
}

int resolutionFromMode(int width, int height) {
    if (width == 640 && height == 480) return 1;
    if (width == 800 && height == 600) return 2;
    if (width == 1152 && height == 864) return 4;
    // Any other size, 1024x768 included, maps to choice 3.
    return 3;
}
}  // namespace

const char* musicTrackFile(int track) {
    // Returns null for anything outside 1 to 4, including 5 (music off).
    return track >= 1 && track <= 4 ? MUSIC_FILES[track - 1] : nullptr;
}

COptionsScreen::COptionsScreen(int title, int resolution, int depth, int refresh, int music,
                               int autosavePicture, int techInfo, int ok)
    : titleTexture(title), resolutionTexture(resolution), depthTexture(depth),
      refreshTexture(refresh), musicTexture(music), autosaveTexture(autosavePicture),
      techInfoTexture(techInfo), okTexture(ok), optionRow(0), autosave(true), showTechInfo(true),
      selectionMoved(false) {
    // The mode in use: the game mode's, or the full-screen window's when none could be entered.
    const DisplayMode mode = currentDisplayMode();
    // Music, autosave and tech info start on 1 and the volumes at their defaults. The rest come
    // from the display mode and the look globals.
    resolutionChoice = resolutionFromMode(mode.width, mode.height);
    depthChoice = mode.depth >= 24 ? 2 : 1;
    int rate = mode.refresh;
    refreshChoice = rate < REFRESH_MIN ? REFRESH_MIN : rate > REFRESH_MAX ? REFRESH_MAX : rate;
    musicChoice = 1;
    autosaveChoice = 1;
    techInfoChoice = 1;
    musicVolumeChoice = DEFAULT_MUSIC_VOLUME;
    effectsVolumeChoice = DEFAULT_EFFECTS_VOLUME;
    mouseSpeedChoice = percentOf(lookSensitivity);
    invertMouseChoice = invertLook ? 1 : 0;
    movementChoice = stepMovement ? 1 : 0;
    // A brace list, so the values must follow the declaration order of committed's members.
    // Because committed equals the choices, nothing counts as changed until a row is edited.
    committed = {resolutionChoice,  depthChoice,         refreshChoice,    musicChoice,
                 autosaveChoice,    techInfoChoice,      musicVolumeChoice, effectsVolumeChoice,
                 mouseSpeedChoice,  invertMouseChoice,   movementChoice};
}

std::string COptionsScreen::gameModeString() const {
    char mode[32];
    // For example, choices 2, 2 and 60 give "800x600:32@60".
    std::snprintf(mode, sizeof mode, "%s:%s@%d", RESOLUTION_TEXTS[resolutionChoice - 1],
                  DEPTH_TEXTS[depthChoice - 1], refreshChoice);
    return mode;
}

std::string COptionsScreen::rowText(int row) const {
    switch (row) {
    case ROW_RESOLUTION:
        return std::string("<") + RESOLUTION_TEXTS[resolutionChoice - 1] + ">";
    case ROW_DEPTH:
        return std::string("<") + DEPTH_TEXTS[depthChoice - 1] + "bpp>";
    case ROW_REFRESH: {
        char text[16];
        // "%2d" pads to two digits; every rate shown is 50 to 99.
        std::snprintf(text, sizeof text, "<%2dHz>", refreshChoice);
        return text;
    }
    case ROW_MUSIC:
        if (musicChoice >= 1 && musicChoice <= 4)
            return std::string("<") + MUSIC_TRACK_LABELS[musicChoice - 1] + ">";
        return "<off>";
    case ROW_AUTOSAVE:
        return autosaveChoice == 1 ? "<on>" : "<off>";
    case ROW_TECH_INFO:
        return techInfoChoice == 1 ? "<on>" : "<off>";
    case ROW_MUSIC_VOLUME:
    case ROW_EFFECTS_VOLUME:
        return "<" + std::to_string(row == ROW_MUSIC_VOLUME ? musicVolumeChoice : effectsVolumeChoice) + "%>";
    case ROW_MOUSE_SPEED:
        return "<" + std::to_string(mouseSpeedChoice) + "%>";
    case ROW_INVERT_MOUSE:
        return invertMouseChoice == 1 ? "<on>" : "<off>";
    case ROW_MOVEMENT:
        return movementChoice == 1 ? "<steps>" : "<free>";
    default:
        return std::string();
    }
}

// delta is -1 or +1. Resolution, depth, refresh, music and the on/off rows wrap around; volumes
// and mouse speed stop at their ends. On the OK row nothing changes.
void COptionsScreen::changeChoice(int delta) {
    switch (optionRow) {
    case ROW_RESOLUTION: resolutionChoice = wrapStep(resolutionChoice, delta, 1, 4); break;
    case ROW_DEPTH: depthChoice = wrapStep(depthChoice, delta, 1, 2); break;
    case ROW_REFRESH: refreshChoice = wrapStep(refreshChoice, delta, REFRESH_MIN, REFRESH_MAX); break;
    case ROW_MUSIC: musicChoice = wrapStep(musicChoice, delta, 1, MUSIC_OFF); break;
    case ROW_AUTOSAVE: autosaveChoice = wrapStep(autosaveChoice, delta, 0, 1); break;
    case ROW_TECH_INFO: techInfoChoice = wrapStep(techInfoChoice, delta, 0, 1); break;
    case ROW_MUSIC_VOLUME: musicVolumeChoice = clampedStep(musicVolumeChoice, delta * VOLUME_STEP, 0, 100); break;
    case ROW_EFFECTS_VOLUME:
        effectsVolumeChoice = clampedStep(effectsVolumeChoice, delta * VOLUME_STEP, 0, 100);
        break;
    case ROW_MOUSE_SPEED:
        mouseSpeedChoice = clampedStep(mouseSpeedChoice, delta * MOUSE_SPEED_STEP, MOUSE_SPEED_MIN, MOUSE_SPEED_MAX);
        break;
    case ROW_INVERT_MOUSE: invertMouseChoice = wrapStep(invertMouseChoice, delta, 0, 1); break;
    case ROW_MOVEMENT: movementChoice = wrapStep(movementChoice, delta, 0, 1); break;
    default: break;
    }
}

void COptionsScreen::openChosenMusic() const {
    // Always closes the "mynin" alias first, so choosing off (5) only stops the old track. The
    // track is read from committed, so committed.music has to be updated before this is called.
    soundCommand("close mynin");
    if (committed.music >= 1 && committed.music <= 4) {
        std::string open = std::string("open ") + MUSIC_FILES[committed.music - 1] + " alias mynin";
        soundCommand(open.c_str());
    }
}

// Changes are worked out against committed before committed is overwritten. The non-display
// settings take effect at once through the globals and sound commands, while the display mode
// waits for the check below. Every path returns 0.
int COptionsScreen::applyChoices() {
    bool modeChanged = resolutionChoice != committed.resolution ||
                       depthChoice != committed.depth || refreshChoice != committed.refresh;
    bool musicChanged = musicChoice != committed.music;
    bool musicVolumeChanged = musicVolumeChoice != committed.musicVolume;
    bool effectsVolumeChanged = effectsVolumeChoice != committed.effectsVolume;

    committed.music = musicChoice;
    committed.autosave = autosaveChoice;
    committed.techInfo = techInfoChoice;
    committed.musicVolume = musicVolumeChoice;
    committed.effectsVolume = effectsVolumeChoice;
    committed.mouseSpeed = mouseSpeedChoice;
    committed.invertMouse = invertMouseChoice;
    committed.movement = movementChoice;
    autosave = autosaveChoice == 1;
    stepMovement = movementChoice == 1;
    lookSensitivity = mouseSpeedChoice / 100.0f;
    invertLook = invertMouseChoice == 1;
    showTechInfo = techInfoChoice == 1;

    if (musicChanged) openChosenMusic();
    if (musicVolumeChanged) sendVolume("music", musicVolumeChoice);
    if (effectsVolumeChanged) sendVolume("effects", effectsVolumeChoice);
    // With the mode unchanged, the game is not recreated.
    if (!modeChanged) return 0;

    std::string mode = gameModeString();
    if (!isDisplayModePossible(mode.c_str())) {
        // The rows go back to the mode in use, which is the one the player keeps.
        fprintf(stderr, "options: the display cannot show %s, the mode in use is kept\n", mode.c_str());
        resolutionChoice = committed.resolution;
        depthChoice = committed.depth;
        refreshChoice = committed.refresh;
        return 0;
    }
    // committed takes the new mode only once the display has accepted it.
    committed.resolution = resolutionChoice;
    committed.depth = depthChoice;
    committed.refresh = refreshChoice;
    // The application object (and this screen with it) is replaced once the key has been
    // handled, so nothing of this object is touched after this call. The game goes on from
    // where it is, kept in memory.
    recreateGame(mode.c_str(), theGame ? theGame->noGameStarted : true);
    return 0;
}

// Every row back to the setting in force.
void COptionsScreen::showCommittedChoices() {
    resolutionChoice = committed.resolution;
    depthChoice = committed.depth;
    refreshChoice = committed.refresh;
    musicChoice = committed.music;
    autosaveChoice = committed.autosave;
    techInfoChoice = committed.techInfo;
    musicVolumeChoice = committed.musicVolume;
    effectsVolumeChoice = committed.effectsVolume;
    mouseSpeedChoice = committed.mouseSpeed;
    invertMouseChoice = committed.invertMouse;
    movementChoice = committed.movement;
}

// Reloads from the globals the settings that can change outside this screen. Resolution, music and
// volumes keep what this screen last committed. The rows then show the settings in force, with the
// first row highlighted.
void COptionsScreen::open() {
    committed.autosave = autosave ? 1 : 0;
    committed.techInfo = showTechInfo ? 1 : 0;
    committed.mouseSpeed = percentOf(lookSensitivity);
    committed.invertMouse = invertLook ? 1 : 0;
    committed.movement = stepMovement ? 1 : 0;
    showCommittedChoices();
    optionRow = ROW_RESOLUTION;
}

// Each setting row is hit from 18 units above its baseline across 25 units; row 0 (baseline 191)
// covers 173 to 198. Returns 0 for nothing, 1 for OK and 2 for a setting row.
int COptionsScreen::pointAt(int x, int y) {
    int row = -1;
    for (int r = 0; r < ROW_OK; ++r) {
        const int top = rowBaseline(r) - ROW_HEIGHT + 4;
        if (x >= LABEL_X - 10 && x < 560 && y >= top && y < top + ROW_SPACING) row = r;
    }
    if (x >= LABEL_X && x < LABEL_X + 130 && y >= OK_TOP && y < OK_BOTTOM) row = ROW_OK;
    if (row < 0) return 0;
    if (row != optionRow) selectionMoved = true;
    optionRow = row;
    return row == ROW_OK ? 1 : 2;
}

int COptionsScreen::handleKey(GameKey key) {
    switch (static_cast<int>(key)) {
    case GAME_KEY_UP:
    case 'e':  // the menus take the letters d, e, f and g as the arrows
        selectionMoved = true;
        // Up from the first row wraps to OK, and Down from OK wraps to the first row.
        optionRow = wrapStep(optionRow, -1, 0, ROW_COUNT - 1);
        return 1;
    case GAME_KEY_DOWN:
    case 'g':
        selectionMoved = true;
        optionRow = wrapStep(optionRow, 1, 0, ROW_COUNT - 1);
        return 1;
    case GAME_KEY_LEFT:
    case 'd':
        selectionMoved = true;
        changeChoice(-1);
        return 1;
    case GAME_KEY_RIGHT:
    case 'f':
        selectionMoved = true;
        changeChoice(1);
        return 1;
    case GAME_KEY_ESCAPE:
        // Escape throws away edits not yet applied and returns -1.
        showCommittedChoices();
        return -1;
    case GAME_KEY_ENTER:
        // Enter on a setting row does nothing; values change only with Left and Right.
        if (optionRow != ROW_OK) return 1;
        return applyChoices();
    default:
        return 1;
    }
}

void COptionsScreen::draw(CPlayer*, CTextureManager* textures, float*) {
    beginOverlay();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    drawPanel(150, PANEL_TOP, 650, PANEL_BOTTOM);

    // The values start right of the widest label in this resolution's font.
    const OverlayFont font = overlayFont();
    // Values start at VALUE_X at least, further right when the widest label plus two spaces in
    // this font reaches past it.
    int valueX = VALUE_X;
    for (const char* label : ROW_LABELS) {
        const int end = LABEL_X + overlayTextWidth(font, label) + overlayTextWidth(font, "  ");
        if (end > valueX) valueX = end;
    }
    for (int row = 0; row < ROW_OK; ++row) {
        const bool highlighted = row == optionRow;
        const int baseline = rowBaseline(row);
        if (highlighted) {
            playClick(selectionMoved);
            // The marker spans from 18 units above the baseline to 2 below it.
            drawMarker(LABEL_X, baseline - ROW_HEIGHT + 4, baseline + 2);
        }
        setHighlightColour(highlighted);
        drawText(font.glutFont, LABEL_X, baseline, ROW_LABELS[row]);
        drawText(font.glutFont, valueX, baseline, rowText(row).c_str());
    }

    glEnable(GL_TEXTURE_2D);
    drawTitle(textures, titleTexture, PANEL_TOP + 10, PANEL_TOP + 35);
    // OK is drawn as a picture entry, lit while its row is highlighted.
    drawEntry(textures, okTexture, optionRow == ROW_OK, selectionMoved, LABEL_X, OK_TOP, LABEL_X + 250, OK_BOTTOM);

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    endOverlay();
}
