// Recording the play of each level as it is played, from the level's start, and keeping the best.
#include "GameReplay.h"

#include <cstdio>

#include "CommandLine.h"
#include "Game.h"
#include "KeyState.h"
#include "Level.h"
#include "LevelFileReader.h"
#include "OptionsScreen.h"
#include "Player.h"
#include "ReplayStore.h"
#include "Settings.h"
#include "UndoHistory.h"

namespace {
bool walkingKeyHeld()
{
    for (int k = 0; k < HELD_KEY_COUNT; ++k)
        if (isKeyHeld(static_cast<HeldKey>(k)))
            return true;
    return false;
}

// The events a replay keeps: keys of play that change nothing outside the world, the pointer,
// and the time steps that advance the world (those after a drawn frame). Focus, view and size
// belong to the window the play happened in.
bool worthRecording(const CGame& game, const SGameEvent& e)
{
    switch (e.kind) {
    case EVENT_KEY_DOWN:
    case EVENT_KEY_UP:
        return replayableKey(e.key);
    case EVENT_POINTER_MOVE:
    case EVENT_BUTTON_DOWN:
    case EVENT_BUTTON_UP:
    case EVENT_WHEEL:
        return true;
    case EVENT_TIME_STEP:
        return game.frameDrawn;
    default:
        return false;
    }
}
}  // namespace

bool CGameReplay::settingsChanged(const CGame& game) const
{
    const SReplay& h = recorder.header();
    return h.stepMovement != currentSettings().stepMovement ||
           h.lookSensitivity != game.level->optionsScreen->lookSensitivity ||
           h.invertLook != game.level->optionsScreen->invertLook;
}

// A level's play can be recorded from here: in play, no push yet in the level, its counts
// complete (played from its start in this game), the player standing still with no walking key
// down, so that the level started afresh with the player here plays the same.
bool CGameReplay::levelStartsHere(const CGame& game) const
{
    const CLevel& level = *game.level;
    return game.state == STATE_PLAYING && !level.gameFinished() && level.currentLevel >= 1 &&
           level.currentLevel <= level.levelCount && level.undoHistory->level() == level.currentLevel &&
           level.undoHistory->levelCountsComplete() && level.levelMoveCount() == 0 && !game.stepMover.busy() &&
           !game.player->keyTurning && !game.player->overview && !game.hintWalk.active() && !walkingKeyHeld();
}

void CGameReplay::beginRecording(CGame& game)
{
    const CLevel& level = *game.level;
    SReplay header;
    const uint32_t checksum = levelChecksum(level.currentLevel);
    if (checksum == 0) {
        if (unreadableLevel != level.currentLevel)
            std::fprintf(stderr, "replay: level %d is not recorded: its file cannot be read\n", level.currentLevel);
        unreadableLevel = level.currentLevel;
        return;
    }
    unreadableLevel = 0;
    header.levelChecksum = checksumText(checksum);
    header.gameVersion = gameVersionNumber();
    header.level = level.currentLevel;
    header.stepMovement = currentSettings().stepMovement;
    header.lookSensitivity = level.optionsScreen->lookSensitivity;
    header.invertLook = level.optionsScreen->invertLook;
    const CVector* view[3] = {game.player->eye, game.player->centre, game.player->up};
    for (int i = 0; i < 3; ++i) {
        header.startView[3 * i] = view[i]->x;
        header.startView[3 * i + 1] = view[i]->y;
        header.startView[3 * i + 2] = view[i]->z;
    }
    recorder.begin(header, level.moveCount, level.stepCount);
    // Animations count their steps from the level's start, as a watched replay's do.
    game.animationTimer = CAnimationTimer();
}

void CGameReplay::observe(CGame& game, const SGameEvent& event)
{
    if (watch || !game.level || !game.player)
        return;
    // The event before this one was taken in play and left the game in play: it is recorded.
    if (eventPending && recorder.active() && pendingStateBefore == STATE_PLAYING && game.state == STATE_PLAYING)
        recorder.record(pendingEvent);
    eventPending = false;

    if (game.player != seenPlayer) {
        // A new world (new game, a level from the list, a load): what was recorded is gone.
        seenPlayer = game.player;
        recorder.abandon();
    }
    const CLevel& level = *game.level;
    if (recorder.active()) {
        if (level.currentLevel == recorder.level() + 1) {
            // Solved by the events up to the last one: the replay is complete.
            keepBestReplay(recorder.finish(level.moveCount, level.stepCount));
            return;
        }
        if (level.currentLevel != recorder.level() || settingsChanged(game))
            recorder.abandon();
    }
    if (event.kind == EVENT_KEY_DOWN && event.key == GAME_KEY_F12) {
        recorder.abandon();  // a quick load puts another world in place
        return;
    }
    if (!recorder.active() && levelStartsHere(game))
        beginRecording(game);
    if (recorder.active() && worthRecording(game, event)) {
        eventPending = true;
        pendingEvent = event;
        pendingStateBefore = game.state;
    }
}

