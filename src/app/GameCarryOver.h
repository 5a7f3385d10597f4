// What a display-mode change keeps: the game as it stands, copied in memory from the old
// application object into the new one (the player's save files are not touched).
#pragma once

#include <memory>
#include <vector>

#include "OptionsScreen.h"

class CGame;
class CObject;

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
    // The world: counters, the banner, and copies of every crate, fridge and door by index.
    int currentLevel, moveCount, doneCountdown, movesAtLastSave;
    int stepCount;  // cells walked
    long long levelStartTime;
    bool levelDone;
    size_t objectCount;
    std::vector<std::pair<size_t, std::unique_ptr<CObject>>> movable;
    // The player and camera.
    float camera[9];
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
