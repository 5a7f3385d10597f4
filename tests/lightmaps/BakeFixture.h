// A small world of floor tiles, walls and lights built in code, baked in a temporary
// folder, with the light-map files read back.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Light.h"
#include "LightMapper.h"
#include "Object.h"
#include "TempDir.h"
#include "Wall.h"

using Bytes = std::vector<unsigned char>;

// Four corners, each as x, y, z, in the order the quad is given.
struct Corners {
    float c[4][3];
};

// Owns every object and light it creates and deletes them all in its destructor. Copying is
// deleted so that two worlds never delete the same pointers.
class BakeWorld {
public:
    std::vector<CObject*> objects;
    std::vector<CLight*> lights;

    BakeWorld() = default;
    BakeWorld(const BakeWorld&) = delete;
    BakeWorld& operator=(const BakeWorld&) = delete;
    ~BakeWorld()
    {
        for (CObject* o : objects)
            delete o;
        for (CLight* l : lights)
            delete l;
    }

    // Each adder returns the object's index in objects, the number its light-map file is named by
    // (lightmaps/<index>.tga).
    int floor(const Corners& k) { return add(new CFloorTile(toPts(k), -1, 1, -1)); }
    int wall(const Corners& k) { return add(new CWall(toPts(k), -1, 1, -1)); }
    int other(int kind)
    {
        CObject* o = new CObject();
        o->kind = kind;
        return add(o);
    }
    void light(float x, float y, float z, float strength) { lights.push_back(new CLight(x, y, z, strength)); }

    void prepareRecords()
    {
        for (CLight* l : lights) {
            // The records are cleared first, so a second bake of the same world does not pile new
            // records onto the old.
            l->shadowRecords.clear();
            l->addShadowRecords(objects);
        }
    }

private:
    int add(CObject* o)
    {
        objects.push_back(o);
        return static_cast<int>(objects.size()) - 1;
    }
    // Turns corner-major input into the [axis][corner] layout. The result points into one
    // per-thread buffer that the next call overwrites.
    static const float (*toPts(const Corners& k))[4]
    {
        static thread_local float pts[3][4];
        for (int corner = 0; corner < 4; ++corner)
            for (int axis = 0; axis < 3; ++axis)
                pts[axis][corner] = k.c[corner][axis];
        return pts;
    }
};

inline Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline int lumel(const Bytes& file, int u, int v)
{
    // The map is 32 bytes wide after an 18-byte header. For example, u = 3, v = 2 reads byte 18 +
    // 3 + 64 = 85.
    return file.at(18 + u + 32 * v);
}

// Bakes the world with the game's baker inside `dir` (which must be the working folder).
inline int bakeWithGame(BakeWorld& world, int threads = 2)
{
    // Shadow records are rebuilt from the current objects before every bake, so a world changed
    // between bakes is not baked against stale ones.
    world.prepareRecords();
    CLightMapper mapper;
    mapper.setThreadCount(threads);
    mapper.generate(world.objects, world.lights);
    return mapper.writtenCount();
}
