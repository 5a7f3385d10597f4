// What a display-mode change keeps: the game as it stands, copied in memory from the old
// application object into the new one (the player's save files are not touched).
#pragma once

#include <vector>

#include "OptionsScreen.h"
#include "UndoHistory.h"
#include "WorldSnapshot.h"

class CGame;

class CGameCarryOver {
public:
    // Copies everything of `game` that the new one takes over; `game` may be deleted after.
    explicit CGameCarryOver(const CGame& game);
    ~CGameCarryOver();
    CGameCarryOver(const CGameCarryOver&) = delete;
    CGameCarryOver& operator=(const CGameCarryOver&) = delete;

    // Puts it into `game`, freshly made for the new mode (with the same level files read when
    // a game was started). The world and the player are taken over when both games have one.
    void applyTo(CGame& game) const;

private:
    bool noGameStarted;
    // The world as it stands, pushes and door swings under way included, with the view.
    SWorldSnapshot world;
    // How the run came there: the pushes to take back, the pushes and steps of each level
    // solved, the clock (stopped at the finish), the level-done banner.
    CUndoHistory undoHistory;
    std::vector<int> movesByLevel, stepsByLevel;
    int finishSeconds, hintedLevel;
    long long levelStartTime;
    bool levelDone;
    int doneCountdown, movesAtLastSave;
    // The player's ways of looking.
    float savedCentre[3];
    float savedEyeY;
    bool overview, wireframeWanted, occlusionOn;
    // The options other than the mode, and how far the start menu has come in.
    OptionChoices committed;
    int optionRow, musicChoice, autosaveChoice, techInfoChoice;
    bool autosave, showTechInfo;
    int fadeLevel[3], titleY, startHighlight, gameMenuHighlight;
    bool fadingIn, fadingOut, menuActive, titleSoundPending;
    long long startCount;
};
