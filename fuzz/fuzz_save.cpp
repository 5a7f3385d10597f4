// Fuzz target: a save game read into a loaded world (the first level of a small pack).
// The world is loaded once; after each input one frame of play runs on it, and whatever
// the save and the frame changed is put back.
#include <cstdio>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "GameState.h"
#include "Level.h"
#include "Object.h"
#include "ObjectKind.h"
#include "Player.h"

namespace {

const char* const WORLD =
    "floor:0:2\n"
    "1 0 1 1 0 6 6 0 6 6 0 1\n"
    "3 0 6 3 0 7 4 0 7 4 0 6\n"
    "wall:0:2\n"
    "1 0 1 6 0 1 6 2 1 1 2 1\n"
    "1 0 6 1 0 1 1 2 1 1 2 6\n"
    "box:0:2\n"
    "3 0 3\n"
    "2 0 4\n"
    "fridge:0:1\n"
    "3.5 0.79 1.5 0\n"
    "door:0:1\n"
    "3 0 7 0 -90\n"
    "light:0:1\n"
    "1.5 1.65 4.5 2.5\n"
    "player:0:1\n"
    "3.5 1.1 5.5 3.5 -1.4 2.5 0 1 0\n";

struct ObjectState {
    float pts[3][4];
    float pos[3];
    bool satisfied;
};

CLevel* world = nullptr;
CPlayer* player = nullptr;
std::vector<ObjectState> pristine;

ObjectState stateOf(const CObject* o)
{
    ObjectState s;
    std::memcpy(s.pts, o->pts, sizeof s.pts);
    std::memcpy(s.pos, o->pos, sizeof s.pos);
    s.satisfied = o->satisfied;
    return s;
}

void restore()
{
    for (size_t i = 0; i < world->objects.size(); ++i) {
        CObject* o = world->objects[i];
        std::memcpy(o->pts, pristine[i].pts, sizeof o->pts);
        std::memcpy(o->pos, pristine[i].pos, sizeof o->pos);
        o->satisfied = pristine[i].satisfied;
    }
    world->currentLevel = 1;
    world->moveCount = 0;
    world->levelDone = false;
    *player->eye = CVector(3.5f, 1.1f, 5.5f);
    *player->centre = CVector(3.5f, -1.4f, 2.5f);
    *player->up = CVector(0.0f, 1.0f, 0.0f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
    openHiddenWindow();
    writeScratchFile("maps/level01.s3d", WORLD);
    world = new CLevel();
    world->newGame();
    player = new CPlayer(3.5f, 1.1f, 5.5f, 3.5f, -1.4f, 2.5f, 0.0f, 1.0f, 0.0f);
    for (const CObject* o : world->objects)
        pristine.push_back(stateOf(o));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeScratchFile("saves/fuzz.sav", data, size);
    const size_t count = world->objects.size();
    world->load(player, "saves\\fuzz.sav");
    // A save moves crates, doors and fridges; it never adds, removes or reshapes anything else.
    if (world->objects.size() != count) {
        std::fprintf(stderr, "fuzz: the save changed the number of objects\n");
        __builtin_trap();
    }
    for (size_t i = 0; i < count; ++i) {
        const CObject* o = world->objects[i];
        if (o->kind != KIND_BOX && o->kind != KIND_DOOR && o->kind != KIND_FRIDGE &&
            std::memcmp(o->pts, pristine[i].pts, sizeof o->pts) != 0) {
            std::fprintf(stderr, "fuzz: the save moved object %zu of kind %d\n", i, o->kind);
            __builtin_trap();
        }
    }
    // The next frame of play runs on what the save put into the world.
    world->update(player, STATE_PLAYING);
    if (world->currentLevel < 1 || world->moveCount < 0) {
        std::fprintf(stderr, "fuzz: level %d, %d moves after a frame\n", world->currentLevel, world->moveCount);
        __builtin_trap();
    }
    restore();
    return 0;
}
