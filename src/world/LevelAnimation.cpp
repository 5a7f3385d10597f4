// The animations of the world and its screens, advanced by the update step in fiftieths of a
// second: crates on their way, doors swinging, the level-done banner with the autosave at its
// end, the start menu's fade and title, the HUD's needle and the credits roll. Drawing shows
// them where these steps left them.
#include <cstdlib>

#include "CreditsScreen.h"
#include "DeadEndWatch.h"
#include "Door.h"
#include "GameMenu.h"
#include "GameState.h"
#include "Hud.h"
#include "Level.h"
#include "OptionsScreen.h"
#include "PlayNotes.h"
#include "StartMenu.h"

namespace {
// The start menu is drawn in its own state and beneath the screens opened from it.
bool startMenuOnScreen(int state, bool noGameStarted) {
    switch (state) {
    case STATE_START_MENU:
        return true;
    case STATE_OPTIONS:
    case STATE_HIGHSCORES:
    case STATE_LOAD:
    case STATE_SAVE:
    case STATE_LEVEL_SELECT:
        return noGameStarted;
    default:
        return false;
    }
}
}  // namespace

bool CLevel::creditsRolling() const {
    return startMenu->exitChosen || gameMenu->exitChosen;
}

void CLevel::advanceLevelDone(int steps, CPlayer* player) {
    if (!levelDone || creditsRolling()) return;
    doneCountdown -= steps;
    if (doneCountdown > 0) return;
    levelDone = false;
    doneCountdown = 10;
    // After the last level there is nothing left to save (the finish panel's clock and
    // per-level moves are not in a save).
    if (optionsScreen->autosave && saveRefusal().empty())
        save(player, "saves\\autosave.sav");
}

void CLevel::advanceAnimations(int steps, int state, bool noGameStarted, float fps) {
    // Once the exit entry is chosen only the credits run, and the program ends with them.
    if (creditsRolling()) {
        creditsScreen->advance(steps);
        if (creditsScreen->finished)
            exit(0);
        return;
    }
    // Every crate and door moves whether or not it can be seen.
    for (CObject* o : objects) {
        if (o->kind == KIND_BOX)
            static_cast<CDoriZor*>(o)->advancePushSteps(steps);
        else if (o->kind == KIND_DOOR)
            static_cast<CDoor*>(o)->advanceSwingSteps(steps);
    }
    if (startMenuOnScreen(state, noGameStarted))
        startMenu->advance(steps);
    if (state == STATE_PLAYING && optionsScreen->showTechInfo)
        hud->advanceNeedle(steps, fps);
}

void CLevel::followDeadEnd() {
    if (currentLevel > levelCount) return;
    deadEndWatch->check(*this);
    // A hint note speaks of the position it was given for: a push, an undo or a restart ends it.
    if (hintPosition != deadEndWatch->positionNumber()) playNotes->hideHintNote();
}
