// Watching a replay in the running game: its events handed to the game in place of the player's.
#include "GameReplay.h"

#include <cstdio>
#include <cstdlib>

#include "DoriZor.h"
#include "Game.h"
#include "GameEvents.h"
#include "GameRun.h"
#include "KeyRepeat.h"
#include "KeyState.h"
#include "Level.h"
#include "LevelSelectScreen.h"
#include "ObjectKind.h"
#include "OptionsScreen.h"
#include "Player.h"
#include "ReplayStore.h"
#include "Settings.h"
#include "UndoHistory.h"

namespace {
// After the last event the solved level stays in view this long before the list comes back.
const double SOLVED_VIEW_SECONDS = 3.0;
// Played without waiting (--replay), this many of the replay's time steps go by in one of the
// window's at most.
const int FAST_STEPS_PER_FRAME = 4;

}  // namespace

// What a watch changes and must give back, and where it is in the replay.
struct CGameReplay::SWatch {
    SReplay replay;
    bool exitWhenDone = false;
    std::size_t next = 0;          // the next event to hand over
    bool eventsDone = false;       // every event handed over (or the level left)
    double secondsSinceDone = 0.0; // the game's time since then
    bool stepMovementBefore = true;
    float lookSensitivityBefore = 1.0f;
    bool invertLookBefore = false;
    bool autosaveBefore = false;
};

// Made and destroyed where a watch's state is known.
CGameReplay::CGameReplay()
{
    setEventObserver([](const SGameEvent& event) {
        if (theGame)
            theGame->replay.observe(*theGame, event);
    });
}

CGameReplay::~CGameReplay()
{
    // A game replaced or ended while watching gives the movement setting back first.
    if (watch)
        currentSettings().stepMovement = watch->stepMovementBefore;
}

bool CGameReplay::startWatch(CGame& game, const SReplay& replay, bool exitWhenDone, std::string& reason)
{
    int levels = 0;
    if (!CLevel::levelFilesReadable(&levels, &reason))
        return false;
    if (replay.level > levels) {
        reason = "the game has no level " + std::to_string(replay.level);
        return false;
    }
    CLevel& level = *game.level;
    recorder.abandon();
    eventPending = false;
    watch.reset(new SWatch());
    SWatch& w = *watch;
    w.replay = replay;
    w.exitWhenDone = exitWhenDone;
    w.stepMovementBefore = currentSettings().stepMovement;
    w.lookSensitivityBefore = level.optionsScreen->lookSensitivity;
    w.invertLookBefore = level.optionsScreen->invertLook;
    w.autosaveBefore = level.optionsScreen->autosave;

    // The settings the replay was played with, for as long as it plays (never written).
    currentSettings().stepMovement = replay.stepMovement;
    level.optionsScreen->lookSensitivity = replay.lookSensitivity;
    level.optionsScreen->invertLook = replay.invertLook;
    level.optionsScreen->autosave = false;

    startGameAtLevel(game, replay.level);
    // A watched solve is no best and never enters the high scores: the counts are not kept.
    level.undoHistory->beginLevel(level.currentLevel, 0, 0, false);
    const float* v = replay.startView;
    CPlayer* fresh = new CPlayer(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    delete game.player;
    game.player = fresh;
    seenPlayer = fresh;
    game.stepMover.stop(*fresh);
    game.hintWalk = CHintWalk();

    // The keys are the replay's alone; animations count their steps from the level's start.
    releaseAllKeys();
    forgetKeyRepeat();
    game.animationTimer = CAnimationTimer();
    return true;
}

bool CGameReplay::takesLiveEvent(CGame& game, const SGameEvent& event)
{
    if (!watch)
        return true;
    if (event.kind == EVENT_RESIZE)
        return true;  // the window's size is the window's, not the play's
    if (event.kind == EVENT_TIME_STEP) {
        watchFrame(game, event);
    } else if (event.kind == EVENT_KEY_DOWN && event.key == GAME_KEY_ESCAPE) {
        if (watch->exitWhenDone)
            endOfReplay(game);
        else
            stopWatch(game);
    }
    return false;
}

// Hands over the events up to and including the next time step. False when there is nothing
// more to play: the events are over, or the level was left (solved, or play ended).
bool CGameReplay::playOneStep(CGame& game)
{
    SWatch& w = *watch;
    const int level = w.replay.level;
    while (w.next < w.replay.events.size()) {
        const SGameEvent& e = w.replay.events[w.next++];
        // Every step kept in a replay came after a drawn frame: it advances the world.
        if (e.kind == EVENT_TIME_STEP)
            game.frameDrawn = true;
        game.handleEvent(e);
        if (game.state != STATE_PLAYING || game.level->currentLevel != level)
            return false;
        if (e.kind == EVENT_TIME_STEP)
            return true;
    }
    return false;
}

bool CGameReplay::levelStored(const CGame& game, int levelNumber)
{
    bool any = false;
    for (const CObject* o : game.level->objects) {
        if (o->kind != KIND_BOX || o->stage != levelNumber)
            continue;
        any = true;
        if (!o->satisfied || static_cast<const CDoriZor*>(o)->moving)
            return false;
    }
    return any || game.level->currentLevel > levelNumber;
}

void CGameReplay::endOfReplay(CGame& game)
{
    SWatch& w = *watch;
    const bool stored = levelStored(game, w.replay.level);
    if (w.exitWhenDone) {
        std::fprintf(stderr, "replay: level %d %s after %zu of %zu events\n", w.replay.level,
                     stored ? "solved" : "not solved", w.next, w.replay.events.size());
        restoreAfterWatch(game);
        std::exit(stored ? 0 : 1);
    }
    w.eventsDone = true;
    releaseAllKeys();
}

void CGameReplay::watchFrame(CGame& game, const SGameEvent& liveStep)
{
    SWatch& w = *watch;
    if (!w.eventsDone) {
        const int steps = w.exitWhenDone ? FAST_STEPS_PER_FRAME : 1;
        for (int i = 0; i < steps && !w.eventsDone; ++i)
            if (!playOneStep(game))
                endOfReplay(game);
        return;
    }
    // The solved level in view for a while, the game's own time going on without input.
    game.handleEvent(liveStep);
    w.secondsSinceDone += liveStep.seconds;
    if (game.state != STATE_PLAYING || w.secondsSinceDone >= SOLVED_VIEW_SECONDS)
        stopWatch(game);
}

void CGameReplay::restoreAfterWatch(CGame& game)
{
    SWatch& w = *watch;
    releaseAllKeys();
    forgetKeyRepeat();
    currentSettings().stepMovement = w.stepMovementBefore;
    game.level->optionsScreen->lookSensitivity = w.lookSensitivityBefore;
    game.level->optionsScreen->invertLook = w.invertLookBefore;
    game.level->optionsScreen->autosave = w.autosaveBefore;
    watch.reset();
}

void CGameReplay::stopWatch(CGame& game)
{
    if (!watch)
        return;
    restoreAfterWatch(game);
    // Back to the level list, out of play; a run of the player's was left when the list opened.
    stopPlay(game);
    openLevelList(game);
    game.noGameStarted = true;
    game.level->levelSelectScreen->currentLevel = -1;  // the watched world is no run to go on with
}

void watchReplayOfLevel(CGame& game, int levelNumber)
{
    const std::string path = replayGamePath(levelNumber);
    SReplay replay;
    std::string reason;
    if (readPlayableReplay(path, replay, reason) && replay.level != levelNumber)
        reason = "it is the replay of level " + std::to_string(replay.level);
    if (reason.empty() && game.replay.startWatch(game, replay, false, reason))
        return;
    std::fprintf(stderr, "replay: %s: %s\n", path.c_str(), reason.c_str());
    game.level->levelSelectScreen->statusText = "Cannot watch level " + std::to_string(levelNumber) + ": " + reason;
}
