// Copying the running game across a display-mode change, in memory.
#include "GameCarryOver.h"

#include <cstdio>

#include "Door.h"
#include "DoriZor.h"
#include "Fridge.h"
#include "Game.h"
#include "GameMenu.h"
#include "Level.h"
#include "Object.h"
#include "Player.h"
#include "StartMenu.h"

namespace {
// A copy of a crate, fridge or door with all its state (place, push, swing); null for others.
std::unique_ptr<CObject> copyOf(const CObject* o) {
    if (const CDoor* door = dynamic_cast<const CDoor*>(o)) return std::unique_ptr<CObject>(new CDoor(*door));
    if (const CFridge* fridge = dynamic_cast<const CFridge*>(o)) return std::unique_ptr<CObject>(new CFridge(*fridge));
    if (o->kind == KIND_BOX)
        if (const CDoriZor* crate = dynamic_cast<const CDoriZor*>(o))
            return std::unique_ptr<CObject>(new CDoriZor(*crate));
    return nullptr;
}

// Gives `to` the state of `from` when both are objects of the same class.
bool copyInto(CObject* to, const CObject* from) {
    if (to->kind != from->kind) return false;
    if (CDoor* door = dynamic_cast<CDoor*>(to)) {
        const CDoor* source = dynamic_cast<const CDoor*>(from);
        if (source) *door = *source;
        return source != nullptr;
    }
    if (CFridge* fridge = dynamic_cast<CFridge*>(to)) {
        const CFridge* source = dynamic_cast<const CFridge*>(from);
        if (source) *fridge = *source;
        return source != nullptr;
    }
    CDoriZor* crate = dynamic_cast<CDoriZor*>(to);
    const CDoriZor* source = dynamic_cast<const CDoriZor*>(from);
    if (crate && source) *crate = *source;
    return crate && source;
}
}  // namespace

CGameCarryOver::CGameCarryOver(const CGame& game) {
    const CLevel& level = *game.level;
    const CPlayer& player = *game.player;
    noGameStarted = game.noGameStarted;
    currentLevel = level.currentLevel;
    moveCount = level.moveCount;
    stepCount = level.stepCount;
    movesAtLastSave = game.movesAtLastSave;
    doneCountdown = level.doneCountdown;
    levelStartTime = static_cast<long long>(level.levelStartTime);
    levelDone = level.levelDone;
    objectCount = level.objects.size();
    for (size_t i = 0; i < level.objects.size(); ++i)
        if (std::unique_ptr<CObject> copy = copyOf(level.objects[i])) movable.emplace_back(i, std::move(copy));

    const CVector* views[3] = {player.eye, player.centre, player.up};
    for (int i = 0; i < 3; ++i) {
        camera[3 * i] = views[i]->x;
        camera[3 * i + 1] = views[i]->y;
        camera[3 * i + 2] = views[i]->z;
    }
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

void CGameCarryOver::applyTo(CGame& game) const {
    CLevel& level = *game.level;
    CPlayer& player = *game.player;
    if (!noGameStarted && !game.noGameStarted) {
        level.currentLevel = currentLevel;
        level.moveCount = moveCount;
        level.stepCount = stepCount;
        game.movesAtLastSave = movesAtLastSave;
        level.doneCountdown = doneCountdown;
        level.levelStartTime = static_cast<time_t>(levelStartTime);
        level.levelDone = levelDone;
        if (level.objects.size() != objectCount)
            fprintf(stderr, "display mode: the level files changed meanwhile; crates, fridges and doors are "
                            "taken over only where they still match\n");
        for (const auto& entry : movable)
            if (entry.first < level.objects.size() && !copyInto(level.objects[entry.first], entry.second.get()))
                fprintf(stderr, "display mode: object %zu is no longer of its kind, left as loaded\n", entry.first);

        CVector* views[3] = {player.eye, player.centre, player.up};
        for (int i = 0; i < 3; ++i) *views[i] = CVector(camera[3 * i], camera[3 * i + 1], camera[3 * i + 2]);
        for (int i = 0; i < 3; ++i) player.savedCentre[i] = savedCentre[i];
        player.savedEyeY = savedEyeY;
        player.overview = overview;
        player.wireframeWanted = wireframeWanted;
        player.wireframeOn = false;  // the new window draws filled until the next move switches
        player.occlusionOn = occlusionOn;
    }

    // The options: the new screen shows the mode in use; the rest is as chosen.
    COptionsScreen& options = *level.optionsScreen;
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

    CStartMenu& start = *level.startMenu;
    for (int i = 0; i < 3; ++i) start.fadeLevel[i] = fadeLevel[i];
    start.titleY = titleY;
    start.highlight = startHighlight;
    start.fadingIn = fadingIn;
    start.fadingOut = fadingOut;
    start.menuActive = menuActive;
    start.titleSoundPending = titleSoundPending;
    start.startCount = startCount;
    level.gameMenu->highlight = gameMenuHighlight;
}
