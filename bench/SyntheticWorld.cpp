// Room-by-room construction of the synthetic world, stopping at the asked object count.
#include "SyntheticWorld.h"

#include <algorithm>
#include <cmath>

#include "DoriZor.h"
#include "FloorTile.h"
#include "Fridge.h"
#include "LightBulb.h"
#include "Wall.h"

namespace {

const int ROOM = 8;
// One room holds 64 floor tiles, 28 wall pieces and 4 furnishings, so 64 + 4 × 7 + 4 = 96. Each
// side has 7 wall pieces because one of its eight segments is left out for the doorway.
const int OBJECTS_PER_ROOM = ROOM * ROOM + 4 * (ROOM - 1) + 4;

class Builder {
public:
    Builder(std::vector<CObject*>& objects, int limit) : objects(objects), limit(limit) {}

    // Once this is true, quad and add push nothing more. That is how the world stops at exactly
    // the asked count, even part-way through a room.
    bool full() const { return static_cast<int>(objects.size()) >= limit; }

    // Corners given as four (x, y, z) points.
    void quad(bool wall, const float c[4][3])
    {
        if (full())
            return;
        // The wall and tile constructors take coordinates as pts[axis][corner], so the
        // corner-major input is transposed here.
        float pts[3][4];
        for (int k = 0; k < 4; ++k)
            for (int a = 0; a < 3; ++a)
                pts[a][k] = c[k][a];
        objects.push_back(wall ? static_cast<CObject*>(new CWall(pts, -1, 1, -1))
                               : static_cast<CObject*>(new CFloorTile(pts, -1, 1, -1)));
    }

    void add(CObject* o)
    {
        // Objects made after the limit is reached are deleted here, because the caller creates
        // them before it knows whether they fit.
        if (full())
            delete o;
        else
            objects.push_back(o);
    }

    void room(float ox, float oz)
    {
        for (int x = 0; x < ROOM; ++x)
            for (int z = 0; z < ROOM; ++z) {
                const float a = ox + x, b = oz + z;
                const float tile[4][3] = {{a, 0, b}, {a, 0, b + 1}, {a + 1, 0, b + 1}, {a + 1, 0, b}};
                quad(false, tile);
            }
        const float h = 2.0f, xe = ox + ROOM, ze = oz + ROOM;
        for (int i = 0; i < ROOM; ++i) {
            // Every side uses the same index, so skipping i = 4 opens one gap in the middle of all
            // four sides.
            if (i == ROOM / 2)
                continue;  // the doorway
            const float a = ox + i, b = oz + i;
            // Counter-clockwise seen from inside the room, so each wall faces into it.
            const float south[4][3] = {{a, 0, oz}, {a + 1, 0, oz}, {a + 1, h, oz}, {a, h, oz}};
            const float north[4][3] = {{a + 1, 0, ze}, {a, 0, ze}, {a, h, ze}, {a + 1, h, ze}};
            const float west[4][3] = {{ox, 0, b + 1}, {ox, 0, b}, {ox, h, b}, {ox, h, b + 1}};
            const float east[4][3] = {{xe, 0, b}, {xe, 0, b + 1}, {xe, h, b + 1}, {xe, h, b}};
            quad(true, south);
            quad(true, north);
            quad(true, west);
            quad(true, east);
        }
        add(new CDoriZor(ox + 2, 0, oz + 2, -1, 1));
        add(new CDoriZor(ox + 5, 0, oz + 3, -1, 1));
        add(new CFridge(ox + 6.5f, 0.5f, oz + 6.5f, -1, 0.0f, 1));
        add(new CLightBulb(ox + ROOM / 2.0f, 1.9f, oz + ROOM / 2.0f, 1));
    }

private:
    std::vector<CObject*>& objects;
    int limit;
};

}  // namespace

SyntheticWorld buildSyntheticWorld(int objectCount)
{
    SyntheticWorld world;
    // The division rounds up: 1000 objects need (1000 + 95) / 96 = 11 rooms, and ceil(sqrt(11))
    // makes the grid 4 rooms wide.
    const int rooms = (objectCount + OBJECTS_PER_ROOM - 1) / OBJECTS_PER_ROOM;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(rooms))));
    Builder builder(world.objects, objectCount);
    // Rooms fill row by row, and both loops stop as soon as the limit is met.
    for (int r = 0; r < side && !builder.full(); ++r)
        for (int c = 0; c < side && !builder.full(); ++c)
            builder.room(static_cast<float>(c * ROOM), static_cast<float>(r * ROOM));

    // A corner of the middle room (of a grid row that is surely filled), looking across it.
    const int middle = side / 2;
    // The row is capped at the last row that gets a room. For 11 rooms on a 4-wide grid, that is
    // (11 − 1) / 4 = 2, which puts the camera in room 10.
    const int row = std::min(middle, (rooms - 1) / side);
    const float ox = static_cast<float>(middle * ROOM), oz = static_cast<float>(row * ROOM);
    // The eye stands 1.5 in from the room's low corner and looks toward the point (7, 7) in the
    // far corner.
    world.eye[0] = ox + 1.5f, world.eye[1] = 1.1f, world.eye[2] = oz + 1.5f;
    world.centre[0] = ox + 7.0f, world.centre[1] = 0.9f, world.centre[2] = oz + 7.0f;
    return world;
}
