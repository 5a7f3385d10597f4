// The game's baker leaves out shadow records and shares quads among threads; the files it
// writes must still be byte for byte those of the plain computation.
#include <gtest/gtest.h>

#include <random>

#include "BakeFixture.h"
#include "BakeLevel.h"
#include "ReferenceBaker.h"

namespace {

// A random room: floor tiles on a grid, axis-aligned walls in both directions, some
// tilted quads, lights at random heights, one light exactly on a corner and one in the
// plane of a wall.
void buildRandomWorld(BakeWorld& world, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z)
            world.floor({{{float(x), 0, float(z)}, {float(x), 0, z + 1.0f}, {x + 1.0f, 0, z + 1.0f}, {x + 1.0f, 0, float(z)}}});
    for (int i = 0; i < 8; ++i) {
        float a = unit(random) * 4, b = unit(random) * 4, length = 0.5f + unit(random) * 2, h = 0.3f + unit(random) * 1.5f;
        bool alongZ = random() % 2;
        bool flip = random() % 2;
        Corners c = alongZ ? Corners{{{a, 0, b}, {a, 0, b + length}, {a, h, b + length}, {a, h, b}}}
                           : Corners{{{a, 0, b}, {a + length, 0, b}, {a + length, h, b}, {a, h, b}}};
        if (flip)
            std::swap(c.c[0], c.c[1]), std::swap(c.c[2], c.c[3]);
        world.wall(c);
        if (i % 3 == 0)
            world.other(3 + i % 4);
    }
    for (int i = 0; i < 3; ++i) {
        float x = unit(random) * 4, z = unit(random) * 4, y = 0.2f + unit(random);
        world.floor({{{x, y, z}, {x + 0.3f, y + unit(random), z + 1}, {x + 1, y + 0.5f, z + 1}, {x + 0.7f, y, z}}});
    }
    for (int i = 0; i < 3; ++i)
        world.light(unit(random) * 4, 0.5f + unit(random) * 2, unit(random) * 4, 0.5f + unit(random) * 2);
    world.light(1, 0, 1, 1);  // on the corners of four floor tiles
    const CObject* wall = world.objects[16];
    world.light(wall->pts[0][0], 0.5f, wall->pts[2][0], 1);  // in the plane of a wall
}

void expectSameAsReference(BakeWorld& world, TempDir& dir, int threads)
{
    for (size_t i = 0; i < world.objects.size(); ++i)
        std::remove(dir.file("lightmaps/" + std::to_string(i) + ".tga").c_str());
    bakeWithGame(world, threads);
    int quads = 0;
    for (size_t i = 0; i < world.objects.size(); ++i) {
        int kind = world.objects[i]->kind;
        if (kind != 1 && kind != 2)
            continue;
        ++quads;
        Bytes written = readFile(dir.file("lightmaps/" + std::to_string(i) + ".tga"));
        ASSERT_EQ(written, referenceLightMap(world.objects, world.lights, static_cast<int>(i))) << "quad " << i;
    }
    EXPECT_GT(quads, 0);
}

TEST(FastBaker, MatchesTheReferenceOnRandomRooms)
{
    TempDir dir(true);
    dir.makeFolder("lightmaps");
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        BakeWorld world;
        buildRandomWorld(world, seed);
        for (int threads : {1, 2, 3})
            expectSameAsReference(world, dir, threads);
    }
}

TEST(FastBaker, MatchesTheReferenceOnTheShippedLevels)
{
    TempDir dir(true);
    dir.makeFolder("lightmaps");
    dir.makeFolder("maps");
    // The compiled level pack of this build, copied so that the bake writes only here.
    int copied = 0;
    for (int n = 1; n <= 99; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "maps/level%02d.s3d", n);
        Bytes level = readFile(std::string(COLDCRATES_GAME_DIR) + "/" + name);
        if (level.empty())
            break;
        dir.write(name, std::string(level.begin(), level.end()));
        ++copied;
    }
    if (copied == 0)
        GTEST_SKIP() << "no compiled level pack in " << COLDCRATES_GAME_DIR;

    CBakeLevel level;
    std::string error;
    ASSERT_TRUE(level.read(error)) << error;
    ASSERT_EQ(level.levelCount, copied);
    for (CLight* light : level.lights)
        light->addShadowRecords(level.objects);
    CLightMapper mapper;
    mapper.generate(level.objects, level.lights);
    // The whole pack is baked; every seventh floor tile or wall is checked against the
    // reference, whose cost grows with the square of the pack's size (a prime stride, so the
    // sample does not follow the rows of a room).
    const int STRIDE = 7;
    int quads = 0, checked = 0;
    for (size_t i = 0; i < level.objects.size(); ++i) {
        int kind = level.objects[i]->kind;
        if (kind != 1 && kind != 2)
            continue;
        if (quads++ % STRIDE != 0)
            continue;
        Bytes written = readFile(dir.file("lightmaps/" + std::to_string(i) + ".tga"));
        ASSERT_EQ(written, referenceLightMap(level.objects, level.lights, static_cast<int>(i))) << "quad " << i;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
