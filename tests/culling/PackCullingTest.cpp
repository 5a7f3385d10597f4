// Culling over the shipped level pack, judged by the pictures: every camera drawn with the
// game's culling (frustum and wall occlusion) must look exactly as when every object is drawn
// and the depth buffer alone decides. The two cameras that showed a missing wall and a
// missing crate corner are fixtures; random cameras stand where a player can stand.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CullingOracle.h"
#include "DrawOrder.h"
#include "FrameDriver.h"
#include "GLTestContext.h"
#include "Game.h"
#include "GameState.h"
#include "Level.h"
#include "Object.h"
#include "ObjectKind.h"
#include "Player.h"
#include "StartMenu.h"

namespace {

class PackCullingTest : public GLContextTest {
protected:
    std::string previousFolder;
    std::unique_ptr<FrameDriver> driver;

    void SetUp() override {
        GLContextTest::SetUp();
        char folder[4096];
        ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
        previousFolder = folder;
        ASSERT_EQ(chdir(COLDCRATES_GAME_DIR), 0);
        if (access("maps/level01.s3d", R_OK) != 0) {
            GTEST_SKIP() << "no level pack in " << COLDCRATES_GAME_DIR;
        }
        // A new game from the start menu, as a player starts one: the whole pack is loaded.
        driver.reset(new FrameDriver());
        // The game's own frames on a small viewport: the pictures that matter are drawn apart.
        theGame->reshape(160, 120);
        for (int i = 0; i < 2000 && !theGame->level->startMenu->menuActive; ++i) driver->frame();
        driver->key('\r');
        ASSERT_EQ(theGame->state, STATE_PLAYING);
        ASSERT_FALSE(theGame->level->objects.empty());
    }
    void TearDown() override {
        driver.reset();
        if (!previousFolder.empty()) {
            EXPECT_EQ(chdir(previousFolder.c_str()), 0);
        }
        GLContextTest::TearDown();
    }

    int occludersOfLastCamera = 0;

    int difference(const Camera& camera, int width, int height) {
        const auto culled = worldPicture(*theGame->level, *theGame->player, camera, true, width, height);
        occludersOfLastCamera = static_cast<int>(theGame->player->occluders.size());
        const auto everything = worldPicture(*theGame->level, *theGame->player, camera, false, width, height);
        return differingPixels(culled, everything);
    }
};

TEST_F(PackCullingTest, TheReportedCamerasLookAsWithoutCulling) {
    // A wall between two pillars whose sphere centre lies exactly on another wall's side plane;
    // a crate whose corner reaches past its old culling sphere at the screen's edge.
    const Camera cameras[] = {{{12.80f, 1.10f, 65.10f}, {15.63f, -1.02f, 66.11f}},
                              {{4.25f, 1.10f, 5.35f}, {1.28f, -1.40f, 4.93f}}};
    for (const Camera& camera : cameras) {
        EXPECT_EQ(difference(camera, 256, 192), 0) << describe(camera);
    }
}

float roundToHundredths(float value) { return std::round(value * 100.0f) / 100.0f; }

TEST_F(PackCullingTest, RandomCamerasOverThePackLookAsWithoutCulling) {
    std::vector<const CObject*> tiles;
    for (const CObject* o : theGame->level->objects)
        if (o->kind == KIND_FLOOR) tiles.push_back(o);
    ASSERT_FALSE(tiles.empty());

    std::mt19937 random(1812);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A larger sweep by hand: COLDCRATES_CULLING_CAMERAS=5000 ./test_culling --gtest_filter=PackCulling*
    const char* wanted = std::getenv("COLDCRATES_CULLING_CAMERAS");
    const int cameraCount = wanted ? std::max(1, std::atoi(wanted)) : 80;
    int withOccluders = 0, failures = 0;
    for (int n = 0; n < cameraCount; ++n) {
        // Somewhere over a floor tile at eye height, looking round and down as a player does.
        const CObject* tile = tiles[random() % tiles.size()];
        const float a = unit(random), b = unit(random);
        Camera camera;
        for (int axis = 0; axis < 3; ++axis) {
            const float p0 = tile->pts[axis][0], p1 = tile->pts[axis][1], p3 = tile->pts[axis][3];
            camera.eye[axis] = roundToHundredths(p0 + a * (p1 - p0) + b * (p3 - p0));
        }
        camera.eye[1] = roundToHundredths(camera.eye[1] + 1.1f);
        const float yaw = 6.2831853f * unit(random), pitch = -0.9f + 1.1f * unit(random);
        camera.centre[0] = roundToHundredths(camera.eye[0] + 3.0f * std::cos(pitch) * std::cos(yaw));
        camera.centre[1] = roundToHundredths(camera.eye[1] + 3.0f * std::sin(pitch));
        camera.centre[2] = roundToHundredths(camera.eye[2] + 3.0f * std::cos(pitch) * std::sin(yaw));

        const int differing = difference(camera, 160, 120);
        withOccluders += occludersOfLastCamera > 0 ? 1 : 0;
        if (differing != 0 && ++failures <= 5) ADD_FAILURE() << describe(camera) << ": " << differing << " pixels differ";
    }
    EXPECT_EQ(failures, 0) << "of " << cameraCount << " cameras";
    EXPECT_GT(withOccluders, cameraCount / 2) << "the cameras must see walls that hide something";
}


// The objects in view go to GL nearest first, so that the depth test spares the shading of what
// they hide. The depth buffer decides what shows in any order: every level's start view must
// look exactly as when the objects are drawn in load order, and the order must really be nearest
// first (by the distance to each object's sphere).
TEST_F(PackCullingTest, NearestFirstLooksAsLoadOrder) {
    CLevel& level = *theGame->level;
    CPlayer& player = *theGame->player;
    int failures = 0;
    for (int n = 1; n <= level.levelCount; ++n) {
        float view[9];
        level.levelStartView(n, view);
        const Camera camera{{view[0], view[1], view[2]}, {view[3], view[4], view[5]}};
        level.drawOrder.nearestFirst = false;
        const auto loadOrder = worldPicture(level, player, camera, true, 256, 192);
        level.drawOrder.nearestFirst = true;
        const auto nearestFirst = worldPicture(level, player, camera, true, 256, 192);
        const int differing = differingPixels(nearestFirst, loadOrder);
        if (differing != 0 && ++failures <= 5)
            ADD_FAILURE() << "level " << n << " start, " << describe(camera) << ": " << differing << " pixels differ";

        // The frame's order, with the frustum and occluders of the picture just drawn.
        const std::vector<CObject*>& drawn = level.drawOrder.arrange(level.objects, player, level.textureManager, false);
        ASSERT_FALSE(drawn.empty()) << "level " << n;
        float last = -1e30f;
        for (const CObject* o : drawn) {
            float sphere[4];
            ASSERT_TRUE(objectDrawSphere(*o, sphere));
            const float dx = sphere[0] - camera.eye[0], dy = sphere[1] - camera.eye[1], dz = sphere[2] - camera.eye[2];
            const float key = std::sqrt(dx * dx + dy * dy + dz * dz) - sphere[3];
            EXPECT_GE(key, last) << "level " << n << ": an object drawn after a farther one";
            last = key;
        }
    }
    EXPECT_EQ(failures, 0) << "of " << level.levelCount << " start views";
}

}  // namespace
