// CLevel::newGame, save and load: starting a game from the level files, and the small
// text save game (played time, moves, camera, current level, crates, doors and fridges).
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
    levelStartTime = time(nullptr);
    loadLevels();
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
        if (found >= 1) levelStartTime = time(nullptr) - atoi(field[0]);
        if (found >= 2) moveCount = atoi(field[1]);
        if (found < 2) file.report("played time and moves expected");

        if (file.nextDataLine()) {
            std::strcpy(line, file.line());
            const int count = tokens(line, field, 9);
            if (count < 9) file.report("nine camera values expected, %d found", count);
            if (player) {
                CVector* views[3] = {player->eye, player->centre, player->up};
                for (int i = 0; i < count; ++i) {
                    float& value = i % 3 == 0 ? views[i / 3]->x : i % 3 == 1 ? views[i / 3]->y : views[i / 3]->z;
                    value = static_cast<float>(atof(field[i]));
                }
            }

            if (file.nextDataLine()) {
                std::strcpy(line, file.line());
                if (tokens(line, field, 1) == 1) currentLevel = atoi(field[0]);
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
        const int index = atoi(field[0]);
        if (index < 0 || index >= static_cast<int>(objects.size())) {
            file.report("no object %d in this world, skipped", index);
            continue;
        }
        CObject* o = objects[index];
        if (!isSavedKind(o->kind)) {
            // Writing a position into a wall or floor tile would bend the world.
            file.report("object %d is not a crate, door or fridge, skipped", index);
            continue;
        }
        o->satisfied = atoi(field[1]) != 0;
        o->pts[0][0] = static_cast<float>(atof(field[2]));
        o->pts[1][0] = static_cast<float>(atof(field[3]));
        o->pts[2][0] = static_cast<float>(atof(field[4]));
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
    return complete;
}
