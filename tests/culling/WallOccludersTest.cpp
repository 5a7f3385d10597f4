// Walls offered to the culling as occluders: a run of walls in one plane, of one height, edge
// to edge, becomes the one rectangle it makes; anything else stays as it stands, and
// see-through walls are no occluders. The runs are worked out once per world.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Object.h"
#include "TextureManager.h"
#include "Wall.h"
#include "WallOccluders.h"

namespace {

// A wall facing -z (towards a viewer at larger z looking along -z) from x0 to x1.
std::unique_ptr<CWall> wallAlongX(float x0, float x1, float z, float height)
{
    // Counter-clockwise seen from +z.
    const float pts[3][4] = {{x0, x1, x1, x0}, {0, 0, height, height}, {z, z, z, z}};
    return std::unique_ptr<CWall>(new CWall(pts, -1, 1, -1));
}

struct World {
    std::vector<std::unique_ptr<CWall>> walls;
    std::vector<CObject*> objects;
    void add(std::unique_ptr<CWall> w)
    {
        objects.push_back(w.get());
        walls.push_back(std::move(w));
    }
};

TEST(WallOccludersTest, RunsEdgeToEdgeInOnePlaneAndHeightBecomeOneRectangle)
{
    struct Case {
        const char* name;
        float secondFrom, secondTo, secondZ, secondHeight;
        size_t occluders;
    } cases[] = {
        {"edge to edge", 1, 2, 0, 2, 1},
        {"a gap between", 1.5f, 2.5f, 0, 2, 2},
        {"another plane", 1, 2, 1, 2, 2},
        {"another height", 1, 2, 0, 3, 2},
    };
    CTextureManager textures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.add(wallAlongX(0, 1, 0, 2));
        world.add(wallAlongX(c.secondFrom, c.secondTo, c.secondZ, c.secondHeight));
        CWallOccluders walls;
        const std::vector<SWallOccluder>& occluders = walls.of(world.objects, textures);
        ASSERT_EQ(occluders.size(), c.occluders);
        if (c.occluders != 1)
            continue;
        // The rectangle from x = 0 to 2, in the first wall's corner order and facing.
        const SWallOccluder& w = occluders[0];
        const float expectedX[4] = {0, 2, 2, 0};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(w.pts[0][k], expectedX[k]);
            EXPECT_EQ(w.pts[1][k], world.walls[0]->pts[1][k]);
            EXPECT_EQ(w.pts[2][k], 0.0f);
        }
        EXPECT_EQ(w.normal[2], world.walls[0]->normal[2]);
        EXPECT_FLOAT_EQ(w.centre.x, 1.0f);
        EXPECT_FLOAT_EQ(w.centre.y, 1.0f);
        EXPECT_FLOAT_EQ(w.radius, std::sqrt(2.0f));
    }
}

TEST(WallOccludersTest, WorkedOutOnceUntilAWallChanges)
{
    CTextureManager textures;
    World world;
    for (int i = 0; i < 5; ++i)
        world.add(wallAlongX(static_cast<float>(i), static_cast<float>(i + 1), 0, 2));
    CWallOccluders walls;
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(walls.of(world.objects, textures).size(), 1u);
    EXPECT_EQ(walls.builds, 1);

    // Another world in the same list (a new game of other levels) is worked out afresh.
    world.walls[2]->pts[0][0] += 10.0f;
    world.walls[2]->pts[0][1] += 10.0f;
    world.walls[2]->pts[0][2] += 10.0f;
    world.walls[2]->pts[0][3] += 10.0f;
    EXPECT_EQ(walls.of(world.objects, textures).size(), 3u);
    EXPECT_EQ(walls.builds, 2);
}

}  // namespace
