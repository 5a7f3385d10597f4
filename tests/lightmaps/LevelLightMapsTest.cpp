// Light maps inside the game: F2 on a loaded world, the bake reading level files exactly
// as the game numbers them, and a written map loaded back as a texture.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include "BakeFixture.h"
#include "BakeLevel.h"
#include "GLTestContext.h"
#include "Level.h"
#include "TextureManager.h"

namespace {

const Corners FLOOR_4 = {{{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}}};

float (*pts(const Corners& k))[4]
{
    static float p[3][4];
    for (int corner = 0; corner < 4; ++corner)
        for (int axis = 0; axis < 3; ++axis)
            p[axis][corner] = k.c[corner][axis];
    return p;
}

class LevelLightMaps : public GLContextTest {
protected:
    TempDir dir{true};
};

TEST_F(LevelLightMaps, SecondF2WritesNothing)
{
    dir.makeFolder("lightmaps");
    testing::internal::CaptureStderr();
    CLevel level;
    testing::internal::GetCapturedStderr();
    level.objects.push_back(new CFloorTile(pts(FLOOR_4), -1, 1, -1));
    level.objects.push_back(new CWall(pts({{{1, 0, 0}, {1, 0, 4}, {1, 2, 4}, {1, 2, 0}}}), -1, 1, -1));
    level.lights.push_back(new CLight(0.5f, 2.5f, 2, 3));

    level.computeLightMaps();
    ASSERT_EQ(readFile(dir.file("lightmaps/0.tga")).size(), 1042u);
    ASSERT_EQ(readFile(dir.file("lightmaps/1.tga")).size(), 1042u);
    size_t records = level.lights[0]->shadowRecords.size();
    dir.write("lightmaps/0.tga", "first");
    dir.write("lightmaps/1.tga", "second");

    level.computeLightMaps();
    EXPECT_EQ(readFile(dir.file("lightmaps/0.tga")), Bytes({'f', 'i', 'r', 's', 't'}));
    EXPECT_EQ(readFile(dir.file("lightmaps/1.tga")).size(), 6u);
    // The records are built afresh, not piled onto those of the first run.
    EXPECT_EQ(level.lights[0]->shadowRecords.size(), records);
}

TEST_F(LevelLightMaps, WrittenMapLoadsAsAGreyTexture)
{
    dir.makeFolder("lightmaps");
    BakeWorld world;
    world.floor(FLOOR_4);
    world.light(2, 2, 2, 1);
    ASSERT_EQ(bakeWithGame(world), 1);
    CTextureManager manager;
    ASSERT_TRUE(manager.load("lightmaps\\0.tga"));
    glBindTexture(GL_TEXTURE_2D, manager.entry(0).glName);
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_RGBA8);  // grey kept as RGBA, sampled as (L, L, L, 1) all the same
    Bytes pixels(1024);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    Bytes file = readFile(dir.file("lightmaps/0.tga"));
    EXPECT_EQ(pixels, Bytes(file.begin() + 18, file.end()));
}

// Level files with the awkward parts the loader has to get through: comments, blank and
// space-led lines, a record that is too short, a quad without area, a section that ends
// early, and every kind of object.
const char* const AWKWARD_LEVEL =
    "// awkward\n"
    "floor:0:4\n"
    "0 0 0 0 0 2 2 0 2 2 0 0\n"
    "// a comment between records\n"
    "\n"
    "   2 0 0 2 0 2 4 0 2 4 0 0\n"
    "1 1 1 1 1 1 1 1 1 1 1 1\n"
    "2 0 0 2 0 2 4 0 2\n"
    "4 0 0 4 0 2 6 0 2 6 0 0\n"
    "box:0:2\n"
    "1 0 1\n"
    "wall:0:3\n"
    "0 0 0 4 0 0 4 2 0 0 2 0\n"
    "player:0:5\n"
    "1 1.1 1 1 1.1 0 0 1 0\n"
    "fridge:0:1\n"
    "3 0 1 90\n"
    "door:0:1\n"
    "2 0 2 0 -90\n"
    "static_objects:0:1\n"
    "1 0 3\n"
    "light:0:2\n"
    "1 1.5 1 2\n"
    "3 1.5 3 1.5 extra words\n";

const char* const SECOND_LEVEL =
    "wall:0:1\n"
    "0 0 4 0 0 0 0 2 0 0 2 4\n"
    "light:0:1\n"
    "2 1.8 2 2.5\n";

TEST_F(LevelLightMaps, BakeNumbersObjectsLikeTheGame)
{
    dir.write("maps/level01.s3d", AWKWARD_LEVEL);
    dir.write("maps/level02.s3d", SECOND_LEVEL);
    dir.write("maps/level04.s3d", "floor:0:1\n0 0 0 0 0 1 1 0 1 1 0 0\n");  // after a gap: not read

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    CLevel game;
    game.loadLevels();
    CBakeLevel bake;
    std::string error;
    bool read = bake.read(error);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(read) << error;

    EXPECT_EQ(bake.levelCount, game.levelCount);
    ASSERT_EQ(bake.objects.size(), game.objects.size());
    for (size_t i = 0; i < game.objects.size(); ++i) {
        SCOPED_TRACE(i);
        const CObject* ours = bake.objects[i];
        const CObject* theirs = game.objects[i];
        ASSERT_EQ(ours->kind, theirs->kind);
        if (ours->kind == 1 || ours->kind == 2) {
            for (int axis = 0; axis < 3; ++axis) {
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(ours->pts[axis][k], theirs->pts[axis][k]);
                EXPECT_EQ(ours->normal[axis], theirs->normal[axis]);
            }
        }
    }
    ASSERT_EQ(bake.lights.size(), game.lights.size());
    for (size_t i = 0; i < game.lights.size(); ++i) {
        EXPECT_EQ(bake.lights[i]->position->x, game.lights[i]->position->x);
        EXPECT_EQ(bake.lights[i]->position->y, game.lights[i]->position->y);
        EXPECT_EQ(bake.lights[i]->position->z, game.lights[i]->position->z);
        EXPECT_EQ(bake.lights[i]->strength, game.lights[i]->strength);
    }
}

}  // namespace
