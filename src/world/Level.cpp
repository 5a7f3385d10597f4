// The world object: construction loads the interface textures and builds the screens;
// destruction releases everything the world owns.
#include "Level.h"

#include "CreditsScreen.h"
#include "GameMenu.h"
#include "HighScoreScreen.h"
#include "Hud.h"
#include "Light.h"
#include "LoadSaveScreen.h"
#include "Object.h"
#include "OptionsScreen.h"
#include "StartMenu.h"
#include "TextureManager.h"
#include "DeadEndWatch.h"
#include "LevelSections.h"
#include "LevelSelectScreen.h"
#include "PlayNotes.h"
#include "Progress.h"
#include "FrameRateNumber.h"
#include "SolvedNotice.h"
#include "UndoHistory.h"
#include "WallOccluders.h"

namespace {

// Interface textures, taken first so that they always hold the indexes 0 to 38 in this order.
enum InterfaceTexture {
    // The order here must match INTERFACE_TEXTURE_FILES entry for entry, because value i names
    // file i and reserved index i.
    TEX_LEVEL_DONE,
    TEX_MAIN_LOADING,
    TEX_MAIN_TITLE,
    TEX_EXIT,
    TEX_NEW_GAME,
    TEX_LOAD_GAME,
    TEX_SAVE_GAME,
    TEX_HIGH_SCORE,
    TEX_OPTIONS,
    TEX_RESOLUTION,
    TEX_COLOR,
    TEX_REFRESH,
    TEX_MUSIC,
    TEX_AUTOSAVE,
    TEX_TECH_INFO,
    TEX_OK,
    TEX_NOT_YET,
    TEX_CANCEL,
    TEX_INFO,
    TEX_NO0,
    // TEX_NO0 to TEX_NO0 + 9 are the ten digits (indexes 19 to 28), so the colon comes ten places
    // later at 29, and the count ends at 39.
    TEX_NO_COLON = TEX_NO0 + 10,
    TEX_TECH_DISPLAY,
    TEX_TRUE,
    TEX_FALSE,
    TEX_TACHO,
    TEX_ARROW,
    TEX_CREDITS_NAME,
    TEX_CREDITS_WEB,
    TEX_RESUME,
    TEX_LEVELS,
    INTERFACE_TEXTURE_COUNT
};

// The array is sized by the enum's count, so each enum value has exactly one slot.
const char* const INTERFACE_TEXTURE_FILES[INTERFACE_TEXTURE_COUNT] = {
    "textures/level_done.tga",   "textures/mainLoading.bmp", "textures/mainTitle.tga",
    "textures/exit.tga",         "textures/newgame.tga",     "textures/loadgame.tga",
    "textures/savegame.tga",     "textures/highscore.tga",   "textures/options.tga",
    "textures/resolution.tga",   "textures/color.tga",       "textures/refresh.tga",
    "textures/music.tga",        "textures/autosave.tga",    "textures/tech_info.tga",
    "textures/ok.tga",           "textures/not_yet.tga",     "textures/cancel.tga",
    "textures/info.tga",         "textures/no0.tga",         "textures/no1.tga",
    "textures/no2.tga",          "textures/no3.tga",         "textures/no4.tga",
    "textures/no5.tga",          "textures/no6.tga",         "textures/no7.tga",
    "textures/no8.tga",          "textures/no9.tga",         "textures/noColon.tga",
    "textures/tech_Display.tga", "textures/true.tga",        "textures/false.tga",
    "textures/tacho.tga",        "textures/arrow.tga",       "textures/credits_name.tga",
    "textures/credits_web.tga",  "textures/resume.tga",      "textures/levels.tga",
};

}  // namespace

// Every screen pointer starts null and playerStart starts zeroed; the screens are only created
// once the textures are reserved below.
CLevel::CLevel()
    : keywords{}, levelCount(0), doneCountdown(10), levelDoneTexture(-1), levelDone(false), currentLevel(1),
      highScoreScreen(nullptr), startMenu(nullptr), gameMenu(nullptr), optionsScreen(nullptr),
      loadSaveScreen(nullptr), hud(nullptr), creditsScreen(nullptr), moveCount(0),
      levelStartTime(0), playerStart{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      textureManager(nullptr) {
    // keywords has eight slots, so this copy relies on SECTION_COUNT being at most eight.
    for (int section = 0; section < SECTION_COUNT; ++section)
        keywords[section] = LEVEL_SECTIONS[section].keyword;
    undoHistory.reset(new CUndoHistory());
    playNotes.reset(new CPlayNotes());
    deadEndWatch.reset(new CDeadEndWatch());
    progress.reset(new CProgress());
    solvedNotice.reset(new CSolvedNotice());
    frameRateNumber.reset(new CFrameRateNumber());
    wallOccluders.reset(new CWallOccluders());
    // The stored progress is read once, here, before any screen exists.
    progress->read();
    // The manager has to exist before the reservations below, which add its entries.
    textureManager = new CTextureManager();

    // Each picture is read when a screen first shows it: start-up reads only what the start
    // menu shows, and the rest (the HUD, the credits, the high scores) waits for its screen.
    int t[INTERFACE_TEXTURE_COUNT];
    // The textures are reserved in enum order with clampToEdge false; the unsigned index comes
    // back as an int for the screens' constructors.
    for (int i = 0; i < INTERFACE_TEXTURE_COUNT; ++i)
        t[i] = static_cast<int>(reserveTexture(INTERFACE_TEXTURE_FILES[i], false));
    levelDoneTexture = t[TEX_LEVEL_DONE];

    // One index can go to several screens, as the title, exit and menu entries do for both menus,
    // so they share one picture.
    startMenu = new CStartMenu(t[TEX_MAIN_LOADING], t[TEX_MAIN_TITLE], t[TEX_EXIT], t[TEX_NEW_GAME],
                               t[TEX_LOAD_GAME], t[TEX_SAVE_GAME], t[TEX_HIGH_SCORE], t[TEX_OPTIONS]);
    gameMenu = new CGameMenu(t[TEX_MAIN_TITLE], t[TEX_EXIT], t[TEX_NEW_GAME], t[TEX_LOAD_GAME],
                             t[TEX_SAVE_GAME], t[TEX_HIGH_SCORE], t[TEX_OPTIONS], t[TEX_RESUME],
                             t[TEX_OK], t[TEX_CANCEL]);
    optionsScreen = new COptionsScreen(t[TEX_OPTIONS], t[TEX_RESOLUTION], t[TEX_COLOR], t[TEX_REFRESH],
                                       t[TEX_MUSIC], t[TEX_AUTOSAVE], t[TEX_TECH_INFO], t[TEX_OK]);
    highScoreScreen = new CHighScoreScreen(t[TEX_HIGH_SCORE], t[TEX_OK], t[TEX_NOT_YET]);
    loadSaveScreen = new CLoadSaveScreen(t[TEX_LOAD_GAME], t[TEX_SAVE_GAME], t[TEX_OK], t[TEX_CANCEL]);
    // digit points at ten consecutive slots, so digit[k] is the numeral k, e.g. digit[3] is t[22];
    // this depends on the enum keeping the digits together.
    const int* digit = &t[TEX_NO0];
    hud = new CHud(t[TEX_INFO], digit[0], digit[1], digit[2], digit[3], digit[4], digit[5], digit[6],
                   digit[7], digit[8], digit[9], t[TEX_NO_COLON], t[TEX_TECH_DISPLAY], t[TEX_TRUE],
                   t[TEX_FALSE], t[TEX_TACHO], t[TEX_ARROW]);
    creditsScreen = new CCreditsScreen(t[TEX_CREDITS_NAME], t[TEX_CREDITS_WEB]);
    // The levels title is set after construction because no screen constructor takes it; three
    // screens share it.
    startMenu->levelsTexture = t[TEX_LEVELS];
    gameMenu->levelsTexture = t[TEX_LEVELS];
    levelSelectScreen.reset(new CLevelSelectScreen());
    levelSelectScreen->titleTexture = t[TEX_LEVELS];
}

// The raw-pointer screens and the texture manager are deleted here, while the unique_ptr members
// are released after this body ends.
CLevel::~CLevel() {
    delete textureManager;
    delete startMenu;
    delete optionsScreen;
    delete gameMenu;
    delete highScoreScreen;
    delete hud;
    delete loadSaveScreen;
    delete creditsScreen;
    // The world owns every object of every level and every light; clearing afterwards leaves no
    // freed pointer in the vectors.
    for (CObject* o : objects)
        delete o;
    objects.clear();
    for (CLight* light : lights)
        delete light;
    lights.clear();
    // The owned name copies are released with delete[]; index i lost its name with them.
    for (char* name : textureNames)
        delete[] name;
    textureNames.clear();
}
