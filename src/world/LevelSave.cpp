// CLevel::newGame, save and load: starting a game from the level files, and the small
// text save game (played time, moves, camera, current level, crates, doors and fridges).
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Clock.h"
#include "Door.h"
#include "DoriZor.h"
#include "Files.h"
#include "GameFolder.h"
#include "Level.h"
#include "Light.h"
#include "Object.h"
#include "Player.h"
#include "SafeWrite.h"
#include "SavedGame.h"
#include "SizeBound.h"
#include "TextLineReader.h"
#include "WorldRange.h"
#include "WorldSnapshot.h"

void CLevel::newGame() {
    for (CObject* object : objects) delete object;
    objects.clear();
    for (CLight* light : lights) delete light;
    lights.clear();
    currentLevel = 1;
    moveCount = 0;
    stepCount = 0;
    startedFromList = false;
    levelStartTime = gameTimeNow();
    std::string problem;
    // The first world of a game cannot go on from a world read in part; a running game
    // checks the files first (levelFilesReadable) and never comes here with bad ones.
    if (!loadLevels(&problem)) {
        fprintf(stderr, "level files: %s, the game stops\n", problem.c_str());
        exit(EXIT_FAILURE);
    }
    resetHistory(true);
}

namespace {

// Splits a line at runs of spaces into at most `wanted` tokens; returns how many there are.
int tokens(char* line, char* out[], int wanted) {
    int found = 0;
    char* rest = nullptr;
    for (char* token = strtok_r(line, " ", &rest); token && found < wanted; token = strtok_r(nullptr, " ", &rest))
        out[found++] = token;
    return found;
}

// The leading integer of a token, held to [low, high]; outOfRange tells whether it had to be.
// atoi would wrap a long number round into any value (a level or object index among them).
long boundedNumber(const char* token, long low, long high, bool* outOfRange) {
    errno = 0;
    long value = std::strtol(token, nullptr, 10);
    *outOfRange = errno == ERANGE || value < low || value > high;
    if (errno == ERANGE) value = value < 0 ? low : high;
    return value < low ? low : value > high ? high : value;
}

// printf into a string: the save is built whole in memory and then written in one go.
void appendFormatted(std::string& text, const char* format, ...) {
    char piece[160];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    if (length > 0) text.append(piece, std::min(static_cast<size_t>(length), sizeof piece - 1));
}

// Values a save can hold without the game's counters overflowing as play goes on.
const long MAX_SAVED_MOVES = 999999999;
const long MAX_SAVED_SECONDS = 999999999;
const long MAX_SAVED_LEVEL = 100;

const char* const SAVE_FOLDER = "saves";

void setReason(std::string* reason, const std::string& text) {
    if (reason) *reason = text;
}

// The folder part of a game path ("saves" for "saves\\x.sav"), empty for a bare name.
std::string folderOf(const char* path) {
    const std::string text(path);
    const size_t end = text.find_last_of("\\/");
    return end == std::string::npos ? std::string() : text.substr(0, end);
}

}  // namespace

namespace {

const char* const STEPS_COMMENT = "// cells walked ";
// Written only for a game begun in the level list, so that other saves stay as they were.
const char* const LIST_START_COMMENT = "// started from the level list";

// What a save holds on comment lines, which older readers skip: the cells walked, and
// whether the game began in the level list (such a game enters no high score).
void readCommentLines(const char* path, SavedGame& saved) {
    FILE* handle = openOwnGameFile(path);
    if (!handle) return;
    char line[100];
    const size_t prefix = std::strlen(STEPS_COMMENT);
    while (std::fgets(line, sizeof line, handle)) {
        line[std::strcspn(line, "\r\n")] = '\0';
        if (std::strcmp(line, LIST_START_COMMENT) == 0) saved.startedFromList = true;
        if (saved.hasSteps || std::strncmp(line, STEPS_COMMENT, prefix) != 0) continue;
        bool outOfRange = false;
        saved.steps = static_cast<int>(boundedNumber(line + prefix, 0, MAX_SAVED_MOVES, &outOfRange));
        saved.hasSteps = true;
        if (outOfRange) fprintf(stderr, "%s: cells walked out of range, %d used\n", path, saved.steps);
    }
    fclose(handle);
}

}  // namespace

bool CLevel::save(CPlayer* player, const char* path, std::string* reason) {
    if (!player || !path) {
        setReason(reason, "nothing to save");
        return false;
    }
    if (!saveRefusal().empty()) {
        fprintf(stderr, "save: %s\n", saveRefusal().c_str());
        setReason(reason, saveRefusal());
        return false;
    }
    // The save folder is the game's own: made when it is missing (a new install, or removed).
    if (folderOf(path) == SAVE_FOLDER) {
        std::string folderProblem;
        if (!makeGameFolder(SAVE_FOLDER, &folderProblem)) {
            fprintf(stderr, "save: %s\n", folderProblem.c_str());
            setReason(reason, folderProblem);
            return false;
        }
    }
    // Built whole and handed to the atomic writer, so that a failed write never leaves a
    // half-written save behind and two copies of the game never share a temporary file.
    // Every value is one the reader takes back: held to the world's range, and a view
    // without a direction replaced by the level's start view.
    // The world at rest: a crate on its way is written where it comes to rest.
    const SWorldSnapshot world = SWorldSnapshot::capture(*this, player, MOTION_SETTLED);
    std::string text;
    appendFormatted(text, "// played time and done moves\n");
    const double played = difftime(gameTimeNow(), levelStartTime);
    const double heldPlayed = std::max(0.0, std::min(double(MAX_SAVED_SECONDS), played));
    appendFormatted(text, "%4.2f %d\n", heldPlayed, std::max(0, std::min(world.moveCount, int(MAX_SAVED_MOVES))));
    // The cells walked ride on a comment, which readers that do not know it skip.
    appendFormatted(text, "%s%d\n", STEPS_COMMENT, std::max(0, std::min(world.stepCount, int(MAX_SAVED_MOVES))));
    if (world.startedFromList) appendFormatted(text, "%s\n", LIST_START_COMMENT);
    appendFormatted(text, "// position of the player\n");
    float view[9];
    world.viewInto(view);
    bool held = false;
    // The view as the reader will see it: held to the world and cut to two decimals. One
    // that would come back without direction or up vector is written as the start view.
    for (float& value : view) {
        char printed[32];
        std::snprintf(printed, sizeof printed, "%4.2f", std::isfinite(value) ? holdToWorld(value, &held) : 0.0f);
        value = std::strtof(printed, nullptr);
    }
    if (!usableView(view) && usableView(playerStart)) std::copy(playerStart, playerStart + 9, view);
    for (int i = 0; i < 3; ++i)
        appendFormatted(text, "%4.2f %4.2f %4.2f ", view[3 * i], view[3 * i + 1], view[3 * i + 2]);
    appendFormatted(text, "\n\n");
    appendFormatted(text, "// player is in level\n");
    appendFormatted(text, "%d\n\n", world.currentLevel);
    appendFormatted(text, "// save boxes\n");
    appendFormatted(text, "// one box or door: index satisfied pts[0][0] pts[1][0] pts[2][0]\n");
    for (const SWorldSnapshot::SObjectState& o : world.objects) {
        // An object with no place to write keeps its place from the level file on loading.
        if (!std::isfinite(o.corner[0]) || !std::isfinite(o.corner[1]) || !std::isfinite(o.corner[2])) continue;
        appendFormatted(text, "%d %d %f %f %f\n", o.index, o.satisfied ? 1 : 0, holdToWorld(o.corner[0], &held),
                        holdToWorld(o.corner[1], &held), holdToWorld(o.corner[2], &held));
    }

    const std::string refusal = writeRefusal(path);
    errno = 0;
    if (refusal.empty() && writeFileAtomically(path, text)) return true;
    const std::string problem = std::string("cannot write ") + path + ": " +
                                (!refusal.empty() ? refusal : errno ? std::strerror(errno) : "the write failed");
    fprintf(stderr, "save: %s, the previous file is kept\n", problem.c_str());
    setReason(reason, problem);
    return false;
}

bool CLevel::readSave(const char* path, SavedGame& saved, std::string* reason) {
    saved = SavedGame();
    if (!path) {
        setReason(reason, "no file chosen");
        return false;
    }
    errno = 0;
    // Saves are the game's own files: a link planted in their place is not followed.
    FILE* handle = openOwnGameFile(path);
    if (handle && !withinSizeBound(handle, SAVE_FILE_BOUND, path)) {
        fclose(handle);
        handle = nullptr;
    }
    if (!handle) {
        const std::string problem = std::string("cannot open ") + path + ": " +
                                    (errno ? std::strerror(errno) : "not a file");
        fprintf(stderr, "load: %s\n", problem.c_str());
        setReason(reason, problem);
        return false;
    }
    CTextLineReader file(handle, path);
    char line[100];
    char* field[9];
    bool complete = false;

    // The three fixed lines; a missing token leaves its value as it is.
    if (file.nextDataLine()) {
        std::strcpy(line, file.line());
        const int found = tokens(line, field, 2);
        bool outOfRange = false;
        if (found >= 1) {
            // A played time below zero would count the clock down; it starts from nothing.
            saved.hasSeconds = true;
            saved.seconds = boundedNumber(field[0], 0, MAX_SAVED_SECONDS, &outOfRange);
            if (outOfRange) file.report("played time out of range, held to the limit");
        }
        if (found >= 2) {
            saved.hasMoves = true;
            saved.moves = static_cast<int>(boundedNumber(field[1], 0, MAX_SAVED_MOVES, &outOfRange));
            if (outOfRange) file.report("move count out of range, %d used", saved.moves);
        }
        if (found < 2) file.report("played time and moves expected");

        if (file.nextDataLine()) {
            std::strcpy(line, file.line());
            const int count = tokens(line, field, 9);
            if (count < 9) file.report("nine camera values expected, %d found", count);
            saved.cameraCount = count;
            for (int i = 0; i < count; ++i) {
                bool held = false;
                saved.cameraUsable[i] = worldCoordinate(field[i], &saved.camera[i], &held);
                if (!saved.cameraUsable[i])
                    file.report("camera value %d is not a usable number, the current one is kept", i + 1);
                else if (held)
                    file.report("camera value %d is outside the world, held to %g", i + 1, saved.camera[i]);
            }

            if (file.nextDataLine()) {
                std::strcpy(line, file.line());
                if (tokens(line, field, 1) == 1) {
                    // Level files run from 01 to 99; one past the last is the finished game.
                    saved.hasLevel = true;
                    saved.level = static_cast<int>(boundedNumber(field[0], 1, MAX_SAVED_LEVEL, &outOfRange));
                    if (outOfRange) file.report("level out of range, level %d used", saved.level);
                }
                complete = true;
            }
        }
    }

    // One line per crate, door or fridge: index, satisfied, corner 0.
    while (complete && file.nextDataLine()) {
        std::strcpy(line, file.line());
        if (tokens(line, field, 5) < 5) {
            file.report("object line needs five values, skipped");
            continue;
        }
        SavedObjectLine object;
        object.lineNumber = file.lineNumber();
        object.indexText = field[0];
        bool held = false;
        if (!worldCoordinate(field[2], &object.corner[0], &held) || !worldCoordinate(field[3], &object.corner[1], &held) ||
            !worldCoordinate(field[4], &object.corner[2], &held)) {
            file.report("object %s has a position that is not a usable number, skipped", field[0]);
            continue;
        }
        if (held) file.report("object %s is outside the world, held to its edge", field[0]);
        object.satisfied = atoi(field[1]) != 0;
        saved.objects.push_back(object);
    }
    fclose(handle);
    if (complete) readCommentLines(path, saved);
    if (!complete) {
        const std::string problem = std::string(path) + " is not a complete save game";
        fprintf(stderr, "load: %s, nothing loaded\n", problem.c_str());
        setReason(reason, problem);
    }
    return complete;
}

void CLevel::applySave(CPlayer* player, const SavedGame& saved, const char* path) {
    // The world as it stands, everything at rest (the file holds no push or swing under way),
    // with what the file holds put over it.
    SWorldSnapshot world = SWorldSnapshot::capture(*this, player, MOTION_SETTLED);
    if (saved.hasMoves) world.moveCount = saved.moves;
    // An older save knows no cells walked: they count from nothing.
    world.stepCount = saved.hasSteps ? saved.steps : 0;
    world.startedFromList = saved.startedFromList;
    if (world.holdsView) {
        float view[9];
        world.viewInto(view);
        for (int i = 0; i < saved.cameraCount; ++i)
            if (saved.cameraUsable[i]) view[i] = saved.camera[i];
        if (!usableView(view) && usableView(playerStart)) {
            fprintf(stderr, "%s: the camera has no view direction or no up vector, the level's start view is used\n",
                    path ? path : "save");
            std::copy(playerStart, playerStart + 9, view);
        }
        world.setView(view);
    }
    if (saved.hasLevel) world.currentLevel = saved.level;

    const char* name = path ? path : "save";
    for (const SavedObjectLine& line : saved.objects) {
        bool outOfRange = false;
        const long index =
            boundedNumber(line.indexText.c_str(), 0, static_cast<long>(objects.size()) - 1, &outOfRange);
        if (outOfRange || objects.empty()) {
            fprintf(stderr, "%s:%d: no object %s in this world, skipped\n", name, line.lineNumber,
                    line.indexText.c_str());
            continue;
        }
        SWorldSnapshot::SObjectState* state = world.find(static_cast<int>(index));
        if (!state) {
            // Writing a position into a wall or floor tile would bend the world.
            fprintf(stderr, "%s:%d: object %ld is not a crate, door or fridge, skipped\n", name, line.lineNumber,
                    index);
            continue;
        }
        state->satisfied = line.satisfied;
        state->placeAt(line.corner);
    }
    world.restore(*this, player);
    if (saved.hasSeconds) levelStartTime = gameTimeNow() - saved.seconds;
    levelDone = false;
    doneCountdown = 10;
    resetHistory(false);
}

bool CLevel::load(CPlayer* player, const char* path, std::string* reason) {
    SavedGame saved;
    if (!readSave(path, saved, reason)) return false;
    std::string misfit;
    if (!holdSaveToWorld(saved, levelCount, path, &misfit)) {
        fprintf(stderr, "load: %s: %s, nothing loaded\n", path, misfit.c_str());
        setReason(reason, misfit);
        return false;
    }
    applySave(player, saved, path);
    return true;
}
