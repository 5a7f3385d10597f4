// What the light maps show: falloff under a light, shadows of walls, the quads that cast
// nothing, the numbering and the files written.
#include <gtest/gtest.h>

#include <cmath>

#include "BakeFixture.h"
#include "ReferenceBaker.h"
#include "TargaReader.h"

namespace {

// Upward 4 x 4 floor from (0, 0, 0) to (4, 0, 4): u runs along z, v along x.
const Corners FLOOR_4 = {{{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}}};
// 1 unit high wall standing at x = 1 across the floor, facing -x.
const Corners WALL_AT_X1 = {{{1, 0, 0}, {1, 0, 4}, {1, 1, 4}, {1, 1, 0}}};
const Corners TALL_WALL_AT_X1 = {{{1, 0, 0}, {1, 0, 4}, {1, 2, 4}, {1, 2, 0}}};

class LightMapRules : public ::testing::Test {
protected:
    TempDir dir{true};
    void SetUp() override { dir.makeFolder("lightmaps"); }
    Bytes mapOf(int index) { return readFile(dir.file("lightmaps/" + std::to_string(index) + ".tga")); }
};

TEST_F(LightMapRules, FloorUnderOneLightFallsOffFromAbout127)
{
    BakeWorld world;
    world.floor(FLOOR_4);
    world.light(2, 2, 2, 1);  // straight above lumel (16, 16) at height 2
    ASSERT_EQ(bakeWithGame(world), 1);
    Bytes map = mapOf(0);
    ASSERT_EQ(map.size(), 1042u);
    EXPECT_NEAR(lumel(map, 16, 16), 127, 1);
    for (int step = 16; step < 31; ++step) {
        EXPECT_GE(lumel(map, step, 16), lumel(map, step + 1, 16)) << step;
        EXPECT_GE(lumel(map, 16, step), lumel(map, 16, step + 1)) << step;
    }
    EXPECT_LT(lumel(map, 0, 0), lumel(map, 16, 16) - 40);
    for (size_t i = 18; i < map.size(); ++i)
        ASSERT_GE(map[i], 50) << i;
}

TEST_F(LightMapRules, WallShadowsTheFloorBehindIt)
{
    // Light at (0.5, 2.5, 2) in front of a 2-high wall at x = 1: the line over the wall's
    // top edge meets the floor at x = 3, so the floor is dark from x = 1 to 3 and lit on
    // either side of that band.
    BakeWorld world;
    int floor = world.floor(FLOOR_4);
    int wall = world.wall(TALL_WALL_AT_X1);
    world.light(0.5f, 2.5f, 2, 3);
    bakeWithGame(world);
    Bytes map = mapOf(floor);
    for (int u = 2; u < 30; ++u) {
        SCOPED_TRACE(u);
        for (int v = 10; v <= 22; ++v)  // x from 1.25 to 2.75
            EXPECT_EQ(lumel(map, u, v), 50) << v;
        for (int v = 0; v <= 6; ++v)  // in front of the wall
            EXPECT_GT(lumel(map, u, v), 100) << v;
        for (int v = 27; v < 32; ++v)  // beyond the shadow
            EXPECT_GT(lumel(map, u, v), 80) << v;
    }
    // The wall lights its own face: it does not shadow itself.
    EXPECT_GT(lumel(mapOf(wall), 16, 16), 100);
}

TEST_F(LightMapRules, ShadowTestsOfOneLight)
{
    BakeWorld world;
    int floor = world.floor(FLOOR_4);
    world.light(2, 2, 2, 1);
    world.prepareRecords();
    const CLight& light = *world.lights[0];
    ASSERT_EQ(light.shadowRecords.size(), 1u);
    struct Case {
        const char* name;
        float x, y, z;
        int own;
        bool shadowed;
    };
    const Case cases[] = {
        {"below the floor, seen past it", 2, -1, 2, -1, true},
        {"below the floor, the floor itself asking", 2, -1, 2, floor, false},
        {"above the floor", 2, 1, 2, -1, false},
        {"below, but outside the cone through the edges", 9, -1, 2, -1, false},
        {"on the floor's plane", 2, 0, 2, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(light.isShadowed(c.x, c.y, c.z, c.own), c.shadowed) << c.name;
}

TEST_F(LightMapRules, QuadFacingAwayCastsNothing)
{
    // A downward-facing tile hanging between the light and the floor.
    const Corners ceilingDown = {{{1, 1, 1}, {3, 1, 1}, {3, 1, 3}, {1, 1, 3}}};
    BakeWorld world;
    world.floor(FLOOR_4);
    int ceiling = world.floor(ceilingDown);
    ASSERT_LT(world.objects[ceiling]->normal[1], 0);
    world.light(2, 2, 2, 1);
    world.prepareRecords();
    for (const ShadowRecord& record : world.lights[0]->shadowRecords)
        EXPECT_NE(record.objectIndex, ceiling);
    bakeWithGame(world);

    BakeWorld open;
    open.floor(FLOOR_4);
    open.light(2, 2, 2, 1);
    TempDir other(true);
    other.makeFolder("lightmaps");
    bakeWithGame(open);
    EXPECT_EQ(mapOf(0), readFile(other.file("lightmaps/0.tga")));
}

TEST_F(LightMapRules, OnlyTilesAndWallsGetFilesButEveryObjectCounts)
{
    BakeWorld world;
    world.other(3);  // crate
    world.floor(FLOOR_4);
    world.other(8);  // light bulb
    world.wall(WALL_AT_X1);
    world.other(6);
    world.light(2, 2, 2, 1);
    EXPECT_EQ(bakeWithGame(world), 2);
    const bool expected[] = {false, true, false, true, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mapOf(i).size(), expected[i] ? 1042u : 0u) << i;
}

TEST_F(LightMapRules, ExistingFilesAreNeverRecomputed)
{
    BakeWorld world;
    world.floor(FLOOR_4);
    world.wall(WALL_AT_X1);
    world.light(2, 2, 2, 1);
    dir.write("lightmaps/1.tga", "kept as it is");
    EXPECT_EQ(bakeWithGame(world), 1);
    EXPECT_EQ(mapOf(0).size(), 1042u);
    dir.write("lightmaps/0.tga", "also kept");
    EXPECT_EQ(bakeWithGame(world), 0);
    EXPECT_EQ(mapOf(0), Bytes({'a', 'l', 's', 'o', ' ', 'k', 'e', 'p', 't'}));
    EXPECT_EQ(mapOf(1).size(), 13u);
}

TEST_F(LightMapRules, WrittenFileIsAGreyTargaTheReaderTakes)
{
    BakeWorld world;
    world.floor(FLOOR_4);
    world.light(2, 2, 2, 1);
    bakeWithGame(world);
    Bytes map = mapOf(0);
    ASSERT_EQ(map.size(), 1042u);
    const Bytes header = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 32, 0, 8, 0};
    EXPECT_EQ(Bytes(map.begin(), map.begin() + 18), header);
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(readTargaFile("lightmaps\\0.tga", image, error)) << error;
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(image.bytesPerPixel, 1);
    EXPECT_EQ(image.pixels, Bytes(map.begin() + 18, map.end()));
}

TEST_F(LightMapRules, UnusualLightsStaySafe)
{
    struct Case {
        const char* name;
        float x, y, z, strength;
        int corner;  // expected value of lumel (0, 0)
    };
    const Case cases[] = {
        // The lumel at corner 0 gets 255 and its three neighbours, level with the light,
        // get nothing: (255 + 3 x 50) / 4.
        {"light exactly at a lumel", 0, 0, 0, 1, 101},
        {"strength not a number", 2, 2, 2, NAN, 50},
        {"negative strength", 2, 2, 2, -5, 50},
        {"infinite strength", 2, 2, 2, INFINITY, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("lightmaps/0.tga");
        BakeWorld world;
        world.floor(FLOOR_4);
        world.light(c.x, c.y, c.z, c.strength);
        ASSERT_EQ(bakeWithGame(world), 1);
        Bytes map = mapOf(0);
        EXPECT_EQ(lumel(map, 0, 0), c.corner);
        EXPECT_EQ(map, referenceLightMap(world.objects, world.lights, 0));
    }
}

TEST_F(LightMapRules, MissingFolderWritesNothingAndLeavesNoPartialFile)
{
    TempDir bare(true);  // no "lightmaps" folder here
    BakeWorld world;
    world.floor(FLOOR_4);
    world.light(2, 2, 2, 1);
    EXPECT_EQ(bakeWithGame(world), 0);
    CLightMapper mapper;
    EXPECT_FALSE(mapper.writeTarga(0));
    bare.makeFolder("lightmaps");
    EXPECT_TRUE(mapper.writeTarga(0));
    EXPECT_EQ(readFile(bare.file("lightmaps/0.tga")).size(), 1042u);
    EXPECT_TRUE(readFile(bare.file("lightmaps/0.tga.part")).empty());
}

}  // namespace
