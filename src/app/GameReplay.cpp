// Recording the play of each level and watching a replay in the running game.
#include "GameReplay.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "Clock.h"
#include "CommandLine.h"
#include "DoriZor.h"
#include "Game.h"
#include "KeyRepeat.h"
#include "Level.h"
#include "LevelChecksum.h"
#include "LevelSelectScreen.h"
#include "ObjectKind.h"
#include "OptionsScreen.h"
#include "Player.h"
#include "Progress.h"
#include "ReplayInput.h"
#include "ReplayStore.h"
#include "Settings.h"
#include "Sound.h"
#include "UndoHistory.h"
#include "Window.h"

namespace {
// After the last event the solved level stays in view this long before the list comes back.
const double SOLVED_VIEW_SECONDS = 3.0;
// Played without waiting (--replay), this many time steps go by in one drawn frame at most.
const int FAST_STEPS_PER_FRAME = 4;

bool walkingKeyHeld()
{
    for (int k = 0; k < HELD_KEY_COUNT; ++k)
        if (isKeyHeld(static_cast<HeldKey>(k)))
            return true;
    return false;
}
}  // namespace

// What a watch changes and must give back, and where it is in the replay.
struct CGameReplay::SWatch {
    SReplay replay;
    bool exitWhenDone = false;
    std::size_t next = 0;          // the next event to hand over
    int64_t counter = 0;           // the game's clock while the events play
    bool eventsDone = false;       // every event handed over (or the level left)
    int64_t doneAt = 0;            // the clock when they were
    std::function<int64_t()> clockBefore;
    std::function<bool(HeldKey)> keyboardBefore;
    bool stepMovementBefore = true;
    float lookSensitivityBefore = 1.0f;
    bool invertLookBefore = false;
    bool autosaveBefore = false;
};

CGameReplay::CGameReplay() = default;

CGameReplay::~CGameReplay()
{
    // A game replaced while watching puts the clock and keyboard back first.
    if (watch) {
        setClockOverride(watch->clockBefore);
        setKeyboardOverride(watch->keyboardBefore);
        currentSettings().stepMovement = watch->stepMovementBefore;
    }
}

SGameEvent CGameReplay::frameStep()
{
    const int64_t now = queryPerformanceCounter();
    SGameEvent step;
    step.kind = EVENT_TIME_STEP;
    step.seconds = framesCounted ? static_cast<double>(now - lastFrameCount) /
                                       static_cast<double>(queryPerformanceFrequency())
                                 : 0.0;
    if (step.seconds < 0.0)
        step.seconds = 0.0;
    lastFrameCount = now;
    framesCounted = true;
    return step;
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
    std::string reason;
    if (!levelFileChecksum(level.currentLevel, header.levelChecksum, reason)) {
        std::fprintf(stderr, "replay: level %d is not recorded: %s\n", level.currentLevel, reason.c_str());
        return;
    }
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

void CGameReplay::recordLetGoKeys()
{
    for (int k = 0; k < HELD_KEY_COUNT; ++k) {
        const bool held = isKeyHeld(static_cast<HeldKey>(k));
        if (heldBefore[k] && !held && recorder.active()) {
            SGameEvent up;
            up.kind = EVENT_KEY_UP;
            up.key = gameKeyOfHeldKey(static_cast<HeldKey>(k));
            recorder.record(up);
        }
        heldBefore[k] = held;
    }
}

void CGameReplay::beforeEvent(CGame& game)
{
    if (watch || !game.level || !game.player)
        return;
    if (game.player != seenPlayer) {
        // A new world (new game, a level from the list, a load): what was recorded is gone.
        seenPlayer = game.player;
        recorder.abandon();
    }
    CLevel& level = *game.level;
    if (recorder.active()) {
        if (level.currentLevel == recorder.level() + 1)
            keepBestReplay(recorder.finish(level.moveCount, level.stepCount));
        else if (level.currentLevel != recorder.level() || settingsChanged(game))
            recorder.abandon();
    }
    recordLetGoKeys();
    if (!recorder.active() && levelStartsHere(game))
        beginRecording(game);
}

void CGameReplay::afterEvent(CGame& game, const SGameEvent& event, int stateBefore)
{
    if (watch || !recorder.active())
        return;
    if (event.kind == EVENT_KEY_DOWN && event.key == GAME_KEY_F12) {
        recorder.abandon();  // a quick load puts another world in place
        return;
    }
    if (stateBefore != STATE_PLAYING || game.state != STATE_PLAYING)
        return;
    if ((event.kind == EVENT_KEY_DOWN || event.kind == EVENT_KEY_UP) && !replayableKey(event.key))
        return;
    if (event.kind == EVENT_FOCUS || event.kind == EVENT_VIEW || event.kind == EVENT_RESIZE)
        return;
    recorder.record(event);
}

bool CGameReplay::startWatch(CGame& game, const SReplay& replay, bool exitWhenDone, std::string& reason)
{
    CLevel& level = *game.level;
    int levels = 0;
    if (!CLevel::levelFilesReadable(&levels, &reason))
        return false;
    if (replay.level > levels) {
        reason = "the game has no level " + std::to_string(replay.level);
        return false;
    }
    recorder.abandon();
    watch.reset(new SWatch());
    SWatch& w = *watch;
    w.replay = replay;
    w.exitWhenDone = exitWhenDone;
    w.clockBefore = clockOverrideInForce();
    w.keyboardBefore = keyboardOverrideInForce();
    w.stepMovementBefore = currentSettings().stepMovement;
    w.lookSensitivityBefore = level.optionsScreen->lookSensitivity;
    w.invertLookBefore = level.optionsScreen->invertLook;
    w.autosaveBefore = level.optionsScreen->autosave;

    // The settings the replay was played with; nothing of the player's files is written.
    currentSettings().stepMovement = replay.stepMovement;
    level.optionsScreen->lookSensitivity = replay.lookSensitivity;
    level.optionsScreen->invertLook = replay.invertLook;
    level.optionsScreen->autosave = false;

    glEnable(GL_LIGHTING);
    level.newGameAtLevel(replay.level);
    // A watched solve is no best: the level's counts are not kept.
    level.undoHistory->beginLevel(level.currentLevel, 0, 0, false);
    const float* v = replay.startView;
    CPlayer* fresh = new CPlayer(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    delete game.player;
    game.player = fresh;
    seenPlayer = fresh;
    game.stepMover.stop(*fresh);
    game.hintWalk = CHintWalk();
    game.noGameStarted = false;
    game.state = STATE_PLAYING;
    soundCommand("play mynin repeat");

    // The keys are the replay's alone; the clock moves by its time steps.
    releaseAllKeys();
    forgetKeyRepeat();
    setKeyboardOverride([](HeldKey) { return true; });
    w.counter = queryPerformanceCounter();
    setClockOverride([this] { return watch ? watch->counter : 0; });
    game.lastFrameCount = game.lastAnimationCount = game.lastSecondCount = w.counter;
    game.animationTimer = CAnimationTimer();
    game.moveDue = false;
    return true;
}

bool CGameReplay::takesLiveEvent(CGame& game, const SGameEvent& event)
{
    if (!watch)
        return true;
    if (event.kind == EVENT_KEY_DOWN) {
        // The key state saw the key go down already: it is not the replay's.
        if (event.key > GAME_KEY_NONE && event.key < GAME_KEY_F1)
            noteKeyUp(static_cast<unsigned char>(event.key));
        if (event.key == GAME_KEY_ESCAPE) {
            if (watch->exitWhenDone)
                endOfReplay(game);
            else
                stopWatch(game);
        }
    }
    return false;
}

// Hands over the events up to and including the next time step, which runs one frame.
// False when there is nothing more to play: the events are over, or the level was left.
bool CGameReplay::playOneStep(CGame& game)
{
    SWatch& w = *watch;
    const int level = w.replay.level;
    while (w.next < w.replay.events.size()) {
        const SGameEvent& e = w.replay.events[w.next++];
        if (e.kind != EVENT_TIME_STEP) {
            handEventToGame(game, e);
        } else {
            w.counter += static_cast<int64_t>(e.seconds * static_cast<double>(queryPerformanceFrequency()) + 0.5);
            game.display();
            game.idle();
        }
        // A replay plays in its level and in play only: solved, or left, it is over.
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
    w.doneAt = w.counter;
    releaseAllKeys();
}

void CGameReplay::watchFrame(CGame& game)
{
    if (!watch)
        return;
    SWatch& w = *watch;
    if (!w.eventsDone) {
        const int steps = w.exitWhenDone ? FAST_STEPS_PER_FRAME : 1;
        for (int i = 0; i < steps && !w.eventsDone; ++i)
            if (!playOneStep(game))
                endOfReplay(game);
        return;
    }
    // The solved level in view for a while, the game's own time going on without input.
    const int64_t frequency = queryPerformanceFrequency();
    w.counter += frequency / 60;
    game.display();
    if (game.state != STATE_PLAYING ||
        static_cast<double>(w.counter - w.doneAt) >= SOLVED_VIEW_SECONDS * static_cast<double>(frequency))
        stopWatch(game);
}

void CGameReplay::restoreAfterWatch(CGame& game)
{
    SWatch& w = *watch;
    releaseAllKeys();
    forgetKeyRepeat();
    setClockOverride(w.clockBefore);
    setKeyboardOverride(w.keyboardBefore);
    currentSettings().stepMovement = w.stepMovementBefore;
    game.level->optionsScreen->lookSensitivity = w.lookSensitivityBefore;
    game.level->optionsScreen->invertLook = w.invertLookBefore;
    game.level->optionsScreen->autosave = w.autosaveBefore;
    game.lastFrameCount = game.lastAnimationCount = game.lastSecondCount = queryPerformanceCounter();
    watch.reset();
}

void CGameReplay::stopWatch(CGame& game)
{
    if (!watch)
        return;
    restoreAfterWatch(game);
    // Back to the level list, out of play; a run of the player's was left when the list opened.
    glDisable(GL_LIGHTING);
    soundCommand("pause mynin");
    game.level->progress->read();
    game.level->levelSelectScreen->refresh(*game.level->progress);
    game.noGameStarted = true;
    game.state = STATE_LEVEL_SELECT;
}
