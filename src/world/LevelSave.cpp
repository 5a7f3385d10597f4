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

#include "Files.h"
#include "Level.h"
#include "Light.h"
#include "Object.h"
#include "Player.h"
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

}  // namespace

bool CLevel::save(CPlayer* player, const char* path) {
    if (!player || !path) return false;
    // Written beside the target and renamed over it only when complete, so that a failed
    // write never leaves a half-written save behind.
    const std::string temporary = std::string(path) + ".tmp";
    FILE* file = openGameFile(temporary.c_str(), "w");
    if (!file) {
        fprintf(stderr, "save: cannot write %s\n", path);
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
        put(fprintf(file, "%d %d %f %f %f\n", static_cast<int>(i), o->satisfied ? 1 : 0, o->pts[0][0],
                    o->pts[1][0], o->pts[2][0]));
    }
    if (fflush(file) != 0 || ferror(file)) written = false;
    if (fclose(file) != 0) written = false;

    const std::string from = nativePath(temporary.c_str()), to = nativePath(path);
    if (written && std::rename(from.c_str(), to.c_str()) == 0) return true;
    fprintf(stderr, "save: writing %s failed, the previous file is kept\n", path);
    std::remove(from.c_str());
    return false;
}

bool CLevel::load(CPlayer* player, const char* path) {
    if (!path) return false;
    FILE* handle = openGameFile(path, "r");
    if (!handle) {
        fprintf(stderr, "load: cannot open %s\n", path);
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
            levelStartTime = time(nullptr) - boundedNumber(field[0], -MAX_SAVED_SECONDS, MAX_SAVED_SECONDS, &outOfRange);
            if (outOfRange) file.report("played time out of range, held to the limit");
        }
        if (found >= 2) {
            moveCount = static_cast<int>(boundedNumber(field[1], 0, MAX_SAVED_MOVES, &outOfRange));
            if (outOfRange) file.report("move count out of range, %d used", moveCount);
        }
        if (found < 2) file.report("played time and moves expected");

        if (file.nextDataLine()) {
            std::strcpy(line, file.line());
            const int count = tokens(line, field, 9);
            if (count < 9) file.report("nine camera values expected, %d found", count);
            if (player) {
                CVector* views[3] = {player->eye, player->centre, player->up};
                for (int i = 0; i < count; ++i) {
                    float& value = i % 3 == 0 ? views[i / 3]->x : i % 3 == 1 ? views[i / 3]->y : views[i / 3]->z;
                    if (!finiteCoordinate(field[i], &value))
                        file.report("camera value %d is not a usable number, the current one is kept", i + 1);
                }
            }

            if (file.nextDataLine()) {
                std::strcpy(line, file.line());
                if (tokens(line, field, 1) == 1) {
                    // Level files run from 01 to 99; one past the last is the finished game.
                    bool outOfRange = false;
                    currentLevel = static_cast<int>(boundedNumber(field[0], 1, MAX_SAVED_LEVEL, &outOfRange));
                    if (outOfRange) file.report("level out of range, level %d used", currentLevel);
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
        bool outOfRange = false;
        const long index = boundedNumber(field[0], 0, static_cast<long>(objects.size()) - 1, &outOfRange);
        if (outOfRange || objects.empty()) {
            file.report("no object %s in this world, skipped", field[0]);
            continue;
        }
        CObject* o = objects[index];
        if (!isSavedKind(o->kind)) {
            // Writing a position into a wall or floor tile would bend the world.
            file.report("object %ld is not a crate, door or fridge, skipped", index);
            continue;
        }
        float corner[3];
        if (!finiteCoordinate(field[2], &corner[0]) || !finiteCoordinate(field[3], &corner[1]) ||
            !finiteCoordinate(field[4], &corner[2])) {
            file.report("object %ld has a position that is not a usable number, skipped", index);
            continue;
        }
        o->satisfied = atoi(field[1]) != 0;
        o->pts[0][0] = corner[0];
        o->pts[1][0] = corner[1];
        o->pts[2][0] = corner[2];
        if (o->kind == KIND_BOX) {
            o->pos[0] = o->pts[0][0] + 0.5f;
            o->pos[1] = o->pts[1][0] + 0.6f;
            o->pos[2] = o->pts[2][0] + 0.5f;
        } else if (o->kind == KIND_FRIDGE) {
            o->pos[0] = o->pts[0][0];
            o->pos[1] = o->pts[1][0];
            o->pos[2] = o->pts[2][0];
        }
    }
    fclose(handle);
    resetHistory(false);
    return complete;
}
