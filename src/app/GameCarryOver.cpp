// Copying the running game across a display-mode change, in memory.
#include "GameCarryOver.h"

#include <cstdio>

#include "Game.h"
#include "GameMenu.h"
#include "Level.h"
#include "Player.h"
#include "StartMenu.h"

// Reads through game.level, game.player and the level's options screen, start menu and game menu
// without checks, so each must exist. Every value is copied into a member of this object, so the
// old game can be deleted once the constructor returns.
CGameCarryOver::CGameCarryOver(const CGame& game) {
    const CLevel& level = *game.level;
    const CPlayer& player = *game.player;
    noGameStarted = game.noGameStarted;
    // The snapshot also holds the player's view, so world.restore in applyTo puts the player back
    // where it stood as well as the crates.
    world = SWorldSnapshot::capture(level, &player, MOTION_KEPT);
    undoHistory = *level.undoHistory;
    movesByLevel = level.movesByLevel;
    stepsByLevel = level.stepsByLevel;
    finishSeconds = level.finishSeconds;
    hintedLevel = level.hintedLevel;
    // Held as long long instead of time_t and converted back in applyTo, so the level clock
    // resumes from the same start.
    levelStartTime = static_cast<long long>(level.levelStartTime);
    levelDone = level.levelDone;
    doneCountdown = level.doneCountdown;
    movesAtLastSave = game.movesAtLastSave;
    for (int i = 0; i < 3; ++i) savedCentre[i] = player.savedCentre[i];
    savedEyeY = player.savedEyeY;
    overview = player.overview;
    wireframeWanted = player.wireframeWanted;
    occlusionOn = player.occlusionOn;

    const COptionsScreen& options = *level.optionsScreen;
    committed = options.committed;
    optionRow = options.optionRow;
    musicChoice = options.musicChoice;
    autosaveChoice = options.autosaveChoice;
    techInfoChoice = options.techInfoChoice;
    autosave = options.autosave;
    showTechInfo = options.showTechInfo;

    const CStartMenu& start = *level.startMenu;
    for (int i = 0; i < 3; ++i) fadeLevel[i] = start.fadeLevel[i];
    titleY = start.titleY;
    startHighlight = start.highlight;
    fadingIn = start.fadingIn;
    fadingOut = start.fadingOut;
    menuActive = start.menuActive;
    titleSoundPending = start.titleSoundPending;
    startCount = start.startCount;
    gameMenuHighlight = level.gameMenu->highlight;
}

CGameCarryOver::~CGameCarryOver() {}

// Options and menu positions are always applied. The world, the counts and the player's view are
// applied only when both the old and the new game had started a game, because a game still on the
// start menu has no run to take over.
void CGameCarryOver::applyTo(CGame& game) const {
    CLevel& level = *game.level;
    CPlayer& player = *game.player;
    if (!noGameStarted && !game.noGameStarted) {
        // The pushes to take back name objects by their place in the world: they go over only
        // to a world read from the same level files.
        const bool sameWorld = world.fits(level);
        // The warning only goes to stderr. The restore below still runs and takes over whatever
        // still matches.
        if (!sameWorld)
            fprintf(stderr, "display mode: the level files changed meanwhile; crates, fridges and doors are "
                            "taken over only where they still match, and the pushes cannot be taken back\n");
        world.restore(level, &player);
        // In a world that does not match, the old pushes cannot be taken back. So a fresh history
        // is begun at the same level, carrying over the moves, seconds, steps and completeness
        // from before the level and dropping only the pushes to undo.
        if (sameWorld)
            *level.undoHistory = undoHistory;
        else
            level.undoHistory->beginLevel(undoHistory.level(), undoHistory.movesBeforeLevel(),
                                          undoHistory.secondsBeforeLevel(), undoHistory.levelCountsComplete(),
                                          undoHistory.stepsBeforeLevel());
        level.movesByLevel = movesByLevel;
        level.stepsByLevel = stepsByLevel;
        level.finishSeconds = finishSeconds;
        level.hintedLevel = hintedLevel;
        level.levelStartTime = static_cast<time_t>(levelStartTime);
        level.levelDone = levelDone;
        level.doneCountdown = doneCountdown;
        game.movesAtLastSave = movesAtLastSave;
        for (int i = 0; i < 3; ++i) player.savedCentre[i] = savedCentre[i];
        player.savedEyeY = savedEyeY;
        player.overview = overview;
        player.wireframeWanted = wireframeWanted;
        player.wireframeOn = false;  // the new window draws filled until the next move switches
        player.occlusionOn = occlusionOn;
    }

    // The options: the new screen shows the mode in use; the rest is as chosen.
    COptionsScreen& options = *level.optionsScreen;
    // Copied before the whole committed set is overwritten, so resolution, depth and refresh can
    // be set back to the mode now in use. After a resolution change, for example, the screen shows
    // the new resolution, not the one carried over.
    const OptionChoices inUse = options.committed;
    options.committed = committed;
    options.committed.resolution = inUse.resolution;
    options.committed.depth = inUse.depth;
    options.committed.refresh = inUse.refresh;
    options.optionRow = optionRow;
    options.musicChoice = musicChoice;
    options.autosaveChoice = autosaveChoice;
    options.techInfoChoice = techInfoChoice;
    options.autosave = autosave;
    options.showTechInfo = showTechInfo;
    // The new game opened the first track as its music; the chosen one replaces it.
    if (committed.music != 1) options.openChosenMusic();

    // Restoring the fade levels, title position and start count lets a start menu that is still
    // fading in carry on from where it was instead of starting its fade again.
    CStartMenu& start = *level.startMenu;
    for (int i = 0; i < 3; ++i) start.fadeLevel[i] = fadeLevel[i];
    start.titleY = titleY;
    start.highlight = startHighlight;
    start.fadingIn = fadingIn;
    start.fadingOut = fadingOut;
    start.menuActive = menuActive;
    start.titleSoundPending = titleSoundPending;
    start.startCount = startCount;
    // Of the game menu, only the highlight is carried over. Its other state, such as exitChosen,
    // stays as the new game set it.
    level.gameMenu->highlight = gameMenuHighlight;
}
