// CLevel::newGame, save and load: starting a game from the level files, and the small
// text save game (played time, moves, camera, current level, crates, doors and fridges).
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Door.h"
#include "DoriZor.h"
#include "Files.h"
#include "GameFolder.h"
#include "Level.h"
#include "Light.h"
#include "Object.h"
#include "Player.h"
#include "SavedGame.h"
#include "TextLineReader.h"

void CLevel::newGame() {
    for (CObject* object : objects) delete object;
    objects.clear();
    for (CLight* light : lights) delete light;
    lights.clear();
    currentLevel = 1;
    moveCount = 0;
    startedFromList = false;
    levelStartTime = time(nullptr);
    loadLevels();
    resetHistory(true);
}

namespace {

bool isSavedKind(int kind) { return kind == KIND_BOX || kind == KIND_DOOR || kind == KIND_FRIDGE; }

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

// A coordinate: the leading number of a token, if it is one a float can hold. atof would
// hand on "nan", "inf" and 1e99, and a crate or the eye at such a place leaves the world.
bool finiteCoordinate(const char* token, float* value) {
    const double number = std::strtod(token, nullptr);
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return false;
    *value = static_cast<float>(number);
    return true;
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

bool CLevel::save(CPlayer* player, const char* path, std::string* reason) {
    if (!player || !path) {
        setReason(reason, "nothing to save");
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
    // Written beside the target and renamed over it only when complete, so that a failed
    // write never leaves a half-written save behind.
    const std::string temporary = std::string(path) + ".tmp";
    errno = 0;
    FILE* file = openGameFile(temporary.c_str(), "w");
    if (!file) {
        const std::string problem =
            std::string("cannot write ") + path + ": " + (errno ? std::strerror(errno) : "not allowed");
        fprintf(stderr, "save: %s\n", problem.c_str());
        setReason(reason, problem);
        return false;
    }
    bool written = true;
    auto put = [&](int result) {
        if (result < 0) written = false;
    };
    put(fprintf(file, "// played time and done moves\n"));
    put(fprintf(file, "%4.2f %d\n", difftime(time(nullptr), levelStartTime), moveCount));
    put(fprintf(file, "// position of the player\n"));
    const CVector* views[3] = {player->eye, player->centre, player->up};
    for (const CVector* v : views) put(fprintf(file, "%4.2f %4.2f %4.2f ", v->x, v->y, v->z));
    put(fprintf(file, "\n\n"));
    put(fprintf(file, "// player is in level\n"));
    put(fprintf(file, "%d\n\n", currentLevel));
    put(fprintf(file, "// save boxes\n"));
    put(fprintf(file, "// one box or door: index satisfied pts[0][0] pts[1][0] pts[2][0]\n"));
    for (size_t i = 0; i < objects.size(); ++i) {
        const CObject* o = objects[i];
        if (!isSavedKind(o->kind)) continue;
        // A crate on its way is written where it comes to rest: the file holds no animation.
        float corner[3] = {o->pts[0][0], o->pts[1][0], o->pts[2][0]};
        bool satisfied = o->satisfied;
        if (o->kind == KIND_BOX) static_cast<const CDoriZor*>(o)->restingPlace(corner, &satisfied);
        put(fprintf(file, "%d %d %f %f %f\n", static_cast<int>(i), satisfied ? 1 : 0, corner[0], corner[1],
                    corner[2]));
    }
    if (fflush(file) != 0 || ferror(file)) written = false;
    if (fclose(file) != 0) written = false;

    const std::string from = nativePath(temporary.c_str()), to = nativePath(path);
    errno = 0;
    if (written && std::rename(from.c_str(), to.c_str()) == 0) return true;
    const std::string problem = std::string("writing ") + path + " failed: " + (errno ? std::strerror(errno) : "incomplete write");
    fprintf(stderr, "save: %s, the previous file is kept\n", problem.c_str());
    setReason(reason, problem);
    std::remove(from.c_str());
    return false;
}

bool CLevel::readSave(const char* path, SavedGame& saved, std::string* reason) {
    saved = SavedGame();
    if (!path) {
        setReason(reason, "no file chosen");
        return false;
    }
    errno = 0;
    FILE* handle = openGameFile(path, "r");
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
                saved.cameraUsable[i] = finiteCoordinate(field[i], &saved.camera[i]);
                if (!saved.cameraUsable[i])
                    file.report("camera value %d is not a usable number, the current one is kept", i + 1);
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
        if (!finiteCoordinate(field[2], &object.corner[0]) || !finiteCoordinate(field[3], &object.corner[1]) ||
            !finiteCoordinate(field[4], &object.corner[2])) {
            file.report("object %s has a position that is not a usable number, skipped", field[0]);
            continue;
        }
        object.satisfied = atoi(field[1]) != 0;
        saved.objects.push_back(object);
    }
    fclose(handle);
    if (!complete) {
        const std::string problem = std::string(path) + " is not a complete save game";
        fprintf(stderr, "load: %s, nothing loaded\n", problem.c_str());
        setReason(reason, problem);
    }
    return complete;
}

void CLevel::applySave(CPlayer* player, const SavedGame& saved, const char* path) {
    if (saved.hasSeconds) levelStartTime = time(nullptr) - saved.seconds;
    if (saved.hasMoves) moveCount = saved.moves;
    if (player) {
        CVector* views[3] = {player->eye, player->centre, player->up};
        for (int i = 0; i < saved.cameraCount; ++i) {
            if (!saved.cameraUsable[i]) continue;
            float& value = i % 3 == 0 ? views[i / 3]->x : i % 3 == 1 ? views[i / 3]->y : views[i / 3]->z;
            value = saved.camera[i];
        }
    }
    if (saved.hasLevel) currentLevel = saved.level;

    // The file holds every crate and door at rest: no push or swing of the world before the
    // load goes on from the loaded places.
    for (CObject* o : objects) {
        if (o->kind == KIND_BOX) static_cast<CDoriZor*>(o)->stopPush();
        if (o->kind == KIND_DOOR) static_cast<CDoor*>(o)->shut();
    }
    levelDone = false;
    doneCountdown = 10;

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
        CObject* o = objects[index];
        if (!isSavedKind(o->kind)) {
            // Writing a position into a wall or floor tile would bend the world.
            fprintf(stderr, "%s:%d: object %ld is not a crate, door or fridge, skipped\n", name, line.lineNumber,
                    index);
            continue;
        }
        o->satisfied = line.satisfied;
        o->pts[0][0] = line.corner[0];
        o->pts[1][0] = line.corner[1];
        o->pts[2][0] = line.corner[2];
        if (o->kind == KIND_BOX) {
            o->pos[0] = o->pts[0][0] + 0.5f;
            o->pos[1] = o->pts[1][0] + 0.6f;
            o->pos[2] = o->pts[2][0] + 0.5f;
        } else if (o->kind == KIND_FRIDGE) {
            o->pos[0] = o->pts[0][0];
            o->pos[1] = o->pts[1][0];
            o->pos[2] = o->pts[2][0];
        } else if (o->kind == KIND_DOOR) {
            static_cast<CDoor*>(o)->shut();  // the solid box follows the hinge
        }
    }
    resetHistory(false);
}

bool CLevel::load(CPlayer* player, const char* path, std::string* reason) {
    SavedGame saved;
    if (!readSave(path, saved, reason)) return false;
    applySave(player, saved, path);
    return true;
}
