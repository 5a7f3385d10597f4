// Recording the play of each level and watching a replay in the running game.
#include "GameReplay.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "CommandLine.h"
#include "DoriZor.h"
#include "Game.h"
#include "GameEvents.h"
#include "GameRun.h"
#include "KeyRepeat.h"
#include "KeyState.h"
#include "Level.h"
#include "LevelFileReader.h"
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
