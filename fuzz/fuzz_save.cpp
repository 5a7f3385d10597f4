// Fuzz target: a save game read into a loaded world (the first level of a small pack).
// The world is loaded once, as a new game loads it. After each input the game writes what
// it loaded and reads that back into the pristine world, which must give the same state;
// then one frame of play runs, and whatever the save and the frame changed is put back.
#include <cstdio>
#include <cmath>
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

// What a save holds, as loaded: camera, level, moves, and the saved objects' places.
struct SavedState {
    float view[9];
    int level;
    int moves;
    std::vector<ObjectState> objects;
};

SavedState capture()
{
    SavedState s;
    const CVector* v[3] = {player->eye, player->centre, player->up};
    for (int i = 0; i < 3; ++i) {
        s.view[3 * i] = v[i]->x;
        s.view[3 * i + 1] = v[i]->y;
        s.view[3 * i + 2] = v[i]->z;
    }
    s.level = world->currentLevel;
    s.moves = world->moveCount;
    for (const CObject* o : world->objects)
        s.objects.push_back(stateOf(o));
    return s;
}

// The camera is written with two decimals, object places with six.
bool near(float a, float b, float tolerance)
{
    return std::fabs(a - b) <= tolerance + std::fabs(a) * 1e-6f;
}

void compareRoundTrip(const SavedState& loaded, const SavedState& reread)
{
    bool viewSame = true, viewIsStart = true;
    for (int i = 0; i < 9; ++i) {
        viewSame = viewSame && near(loaded.view[i], reread.view[i], 0.0051f);
        viewIsStart = viewIsStart && reread.view[i] == world->playerStart[i];
    }
    // A view too short to survive two decimals is written as the level's start view.
    if (!viewSame && !viewIsStart) {
        std::fprintf(stderr, "fuzz: the camera read back differs from the one loaded\n");
        __builtin_trap();
    }
    if (loaded.level != reread.level || loaded.moves != reread.moves) {
        std::fprintf(stderr, "fuzz: level %d, moves %d read back as %d, %d\n", loaded.level, loaded.moves, reread.level,
                     reread.moves);
        __builtin_trap();
    }
    for (size_t i = 0; i < loaded.objects.size(); ++i) {
        const int kind = world->objects[i]->kind;
        if (kind != KIND_BOX && kind != KIND_DOOR && kind != KIND_FRIDGE)
            continue;
        const ObjectState& a = loaded.objects[i];
        const ObjectState& b = reread.objects[i];
        if (a.satisfied != b.satisfied || !near(a.pts[0][0], b.pts[0][0], 1e-5f) ||
            !near(a.pts[1][0], b.pts[1][0], 1e-5f) || !near(a.pts[2][0], b.pts[2][0], 1e-5f)) {
            std::fprintf(stderr, "fuzz: object %zu read back at another place\n", i);
            __builtin_trap();
        }
    }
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
    const float* s = world->playerStart;
    player = new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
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
    // What was loaded is written and read back into the pristine world.
    const SavedState loaded = capture();
    if (!world->save(player, "saves\\roundtrip.sav")) {
        std::fprintf(stderr, "fuzz: the loaded state could not be saved\n");
        __builtin_trap();
    }
    restore();
    if (!world->load(player, "saves\\roundtrip.sav")) {
        std::fprintf(stderr, "fuzz: the game's own save could not be read\n");
        __builtin_trap();
    }
    compareRoundTrip(loaded, capture());
    // The next frame of play runs on what the save put into the world.
    playFrame(*world, *player);
    if (world->currentLevel < 1 || world->moveCount < 0) {
        std::fprintf(stderr, "fuzz: level %d, %d moves after a frame\n", world->currentLevel, world->moveCount);
        __builtin_trap();
    }
    restore();
    return 0;
}
