// The world: every object of every level, the lights, the counters of the game in progress,
// the texture manager and the seven screens.
#pragma once

#include <ctime>
#include <string>
#include <unordered_map>
#include <memory>
#include <vector>

#include "DrawOrder.h"
#include "PushHint.h"

class CObject;
class CLight;
class CPlayer;
class CTextureManager;
class CHighScoreScreen;
class CStartMenu;
class CGameMenu;
class COptionsScreen;
class CLoadSaveScreen;
class CHud;
class CCreditsScreen;
class CLevelFileReader;
struct SavedGame;
class CUndoHistory;
class CDeadEndWatch;
class CPlayNotes;
class CProgress;
class CLevelSelectScreen;
class CSolvedNotice;
class CFrameRateNumber;
class CWallOccluders;

class CLevel {
public:
    const char* keywords[8];        // section keywords of the level files, in table order
    int levelCount;                 // number of the last level file read
    int doneCountdown;              // frames the level-done overlay still runs
    int levelDoneTexture;           // texture index of the level-done banner
    std::vector<CLight*> lights;    // light sources of all levels
    bool levelDone;                 // the level-done overlay is running
    int currentLevel;               // number of the level being played
    CHighScoreScreen* highScoreScreen;
    CStartMenu* startMenu;
    CGameMenu* gameMenu;
    COptionsScreen* optionsScreen;
    CLoadSaveScreen* loadSaveScreen;
    CHud* hud;
    CCreditsScreen* creditsScreen;
    int moveCount;                  // accepted pushes in the game in progress
    int stepCount = 0;              // cells walked in the game in progress, pushes included
    time_t levelStartTime;          // calendar time the played time counts from
    float playerStart[9];           // eye, look-at point and up vector of the player's start
    std::vector<CObject*> objects;  // every object of every level, in load order
    CDrawOrder drawOrder;           // the order the frame draws them in
    std::vector<char*> textureNames;  // owned copies of the loaded texture names; name i is index i
    std::unordered_map<std::string, unsigned int> textureIndex;  // name -> its index in textureNames
    CTextureManager* textureManager;
    // How often loadLevels compiled each shared model (index = display list = kind), counted
    // afresh by each load: once per kind, after the first section of that kind.
    int sharedModelBuilds[9] = {};

    CLevel();
    ~CLevel();

    unsigned int loadTexture(const char* fileName);
    // Like loadTexture, but the file is read when a draw first needs it (see
    // CTextureManager::reserve); a name already known keeps its index and its picture.
    unsigned int reserveTexture(const char* fileName, bool clampToEdge);
    // Reads every level file into the world. False, with the reason, when the series ended
    // early at a file the game cannot read (an unknown section keyword, a file too large):
    // the world then holds what came before it. No reader ends the process.
    bool loadLevels(std::string* problem = nullptr);
    // A new game from the level files. This is the first world of a game: when the files
    // cannot be read it ends the program with a failure status, as it always has. Callers
    // with a running game check levelFilesReadable first, so that it is kept.
    void newGame();
    // Reads the level files through without GL and tells whether a new world can be built
    // from them (and how many levels it has; none is a world too); the reason when it cannot.
    static bool levelFilesReadable(int* levelCount, std::string* reason);
    // Save and load report failure with false and, when asked, a short reason for the player
    // (also printed on stderr). A failed save keeps the previous file whole; a failed load
    // changes nothing.
    bool save(CPlayer* player, const char* path, std::string* reason = nullptr);
    bool load(CPlayer* player, const char* path, std::string* reason = nullptr);
    // The two halves of load: reading a file, and placing what was read into this world.
    bool readSave(const char* path, SavedGame& saved, std::string* reason = nullptr);
    void applySave(CPlayer* player, const SavedGame& saved, const char* path);
    // Why the game cannot be saved now (at the finish panel), or an empty text.
    std::string saveRefusal() const;
    // Holds a save read from a file to a world of worldLevels levels: a level past the last
    // is held to the last (with a message). False, with the reason, for the save of a
    // finished game, which is not loaded.
    static bool holdSaveToWorld(SavedGame& saved, int worldLevels, const char* path, std::string* reason);
    void update(CPlayer* player, int state);
    // The animations of one update step (LevelAnimation.cpp): crates, doors, the start menu,
    // the HUD's needle, and the credits, which end the program when they have run out.
    void advanceAnimations(int steps, int state, bool noGameStarted, float fps);
    // Counts the level-done banner down; at its end the autosave is written (autosave on).
    void advanceLevelDone(int steps, CPlayer* player);
    // The exit entry was chosen: the credits roll, and nothing else moves.
    bool creditsRolling() const;
    // Brings the dead-end watch up to date with the current level (in play).
    void followDeadEnd();
    void render(CPlayer* player, float* lightPosition, int state, bool noGameStarted, float fps,
                bool multitextureEnabled, bool lightmapsEnabled);
    void computeLightMaps();

    // Taking pushes back and restarting the current level (LevelUndo.cpp). Solving a level,
    // a new game and a load end the history.
    std::unique_ptr<CUndoHistory> undoHistory;
    // Tries the push of a crate the player walks into; an accepted push is recorded.
    bool pushRecorded(CObject* crate, CPlayer* player);
    // Takes back the latest push or restart of the current level, with the steps walked since
    // the push before it; false when there is none.
    bool undoPush(CPlayer* player);
    // Puts back what the latest undo took back; false when there is nothing (a new push or
    // restart since then forgets it).
    bool redoPush(CPlayer* player);
    // The push of a crate by a forward step from the cell behind it (step movement,
    // LevelSteps.cpp): the player stands on a cell centre facing the crate along an axis; the
    // crate is set going by the push rules and the push recorded. False when it cannot move.
    bool stepPush(CObject* crate, CPlayer* player);
    // Puts the current level's crates, fridges and doors back as its file places them and
    // the player at the level's start; can itself be taken back.
    void restartLevel(CPlayer* player);
    // Pushes made in the current level.
    int levelMoveCount() const;
    // Cells walked in the current level, pushes included.
    int levelStepCount() const;
    // Starts a fresh history when the current level is no longer the one it belongs to.
    void followLevel();
    // A new history for the world as it now stands (after loading levels or a save).
    void resetHistory(bool filesJustLoaded);
    // Eye, look-at point and up vector where a level starts (level 1: the player record; a
    // later level: its entrance, looking into the room). False when the level file names no
    // entrance; the view is then the first level's start.
    bool levelStartView(int levelNumber, float view[9]) const;

    // The levels reached and the best results per level (progress.lst), and games started
    // from the level list (LevelStart.cpp), which do not enter the high-score list.
    std::unique_ptr<CProgress> progress;
    bool startedFromList = false;
    std::unique_ptr<CLevelSelectScreen> levelSelectScreen;

    // The end of a game: every level solved. The clock stops at finishSeconds and the finish
    // panel shows the totals and the pushes and cells walked of each level (movesByLevel[0]
    // and stepsByLevel[0] are level 1's).
    bool gameFinished() const { return levelCount > 0 && currentLevel > levelCount; }
    std::vector<int> movesByLevel;
    std::vector<int> stepsByLevel;
    int finishSeconds = -1;
    // A new game that begins at the start of a level: the levels before it solved and their
    // doors open, the counters at 0.
    void newGameAtLevel(int levelNumber);

    // The notes of play over the scene: pushes of the level, key hint, dead-end warning, and
    // the F1 panel of keys (LevelPlayNotes.cpp).
    std::unique_ptr<CPlayNotes> playNotes;
    std::unique_ptr<CDeadEndWatch> deadEndWatch;
    // The current level can no longer be solved (worked out again when its crates change).
    bool currentLevelIsDeadEnd();
    void drawPlayNotes();

    // The announcement of a solved room over the view, and the frame rate in the technical
    // panel's dial (LevelSolvedNotice.cpp).
    std::unique_ptr<CSolvedNotice> solvedNotice;
    std::unique_ptr<CFrameRateNumber> frameRateNumber;
    // The opaque walls as the frame's occluders, runs of walls joined (LevelOcclusion.cpp).
    std::unique_ptr<CWallOccluders> wallOccluders;
    // The occluders of this frame: every opaque wall, runs joined (LevelOcclusion.cpp).
    void addWallOccluders(CPlayer* player);
    // Announces the current level as solved, with its counts against the best and the fewest.
    void announceSolvedLevel(const CPlayer* player);
    // The level number the HUD shows: the solved one while its announcement stands.
    int levelShownOnHud() const;
    // The hint (H, LevelHint.cpp): the next push of a shortest solution from the current
    // position; puts a note on the screen that says what it found. hintedLevel is the level
    // a hint was last given in, so that solving it marks its best as made with hints.
    SPushHint showHint();
    int hintedLevel = 0;
    int hintPosition = -1;  // the dead-end watch's position the hint note was given for
    // Tells the level list the current level and the fewest pushes that still solve it.
    void showSolvableIn(CLevelSelectScreen& list);

    // Level-file reading. The lines, headers and records are read by CLevelFileReader
    // with the reader of src/levelfile, which needs no GL; loading them (LevelLoader.cpp)
    // needs a current GL context, as the textures and the shared models are uploaded while
    // the files are read; tools that load levels open a hidden GLUT window first. Each
    // section reader takes the records of the section whose header the reader read last.
    static bool isSkippedLine(const char* line);
    void readFloorSection(CLevelFileReader& file, int texture, int count, int levelNumber);
    void readWallSection(CLevelFileReader& file, int texture, int count, int levelNumber);
    void readPlayerSection(CLevelFileReader& file);
    void readBoxSection(CLevelFileReader& file, int texture, int count, int levelNumber);
    void readFridgeSection(CLevelFileReader& file, int texture, int count, int levelNumber);
    void readDoorSection(CLevelFileReader& file, int texture, int count, int levelNumber);
    void readStaticSection(CLevelFileReader& file, int texture, int count, int levelNumber);
    void readLightSection(CLevelFileReader& file, int texture, int count, int levelNumber);

private:
    int freeWalkCell[2] = {0, 0};  // the cell the player stood on last frame, walking freely
    bool freeWalkTracked = false;  // freeWalkCell is from the frame before, which was free play
    // Parts of render: the screens of a game state, and the level-done banner.
    void drawScreens(CPlayer* player, float* lightPosition, int state, bool noGameStarted);
    void drawLevelDone(const CPlayer* player) const;
    // The index of a texture name; true when the name is new and took the next index, whose
    // manager entry the caller then appends (so that name i and entry i belong together).
    bool addName(const char* fileName, unsigned int& index);
};
