// A crate pushed into a fridge of the shipped level 1, driven frame by frame through the real
// keys (the player is placed behind the crate for each of its two lines of pushes): the fridge is drawn in every frame of the crate's way. In each frame the world is
// also drawn without culling (the pictures must agree), without the crate (the fridge shows)
// and from beside the fridge with and without it (the fridge shows there beside the crate).
// From where the player pushes, the lifted crate is nearer than the fridge and wider in
// view, so it covers the fridge for a while; the fridge is drawn behind it all the same.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "CullingOracle.h"
#include "DoriZor.h"
#include "FrameDriver.h"
#include "Fridge.h"
#include "GLTestContext.h"
#include "Game.h"
#include "GameState.h"
#include "Level.h"
#include "Player.h"
#include "StartMenu.h"

namespace {

const int WIDTH = 160, HEIGHT = 120;

class FridgeStaysTest : public GLContextTest {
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
        driver.reset(new FrameDriver());
        // The game's own frames on a small viewport: the pictures that matter are drawn apart.
        theGame->reshape(160, 120);
        for (int i = 0; i < 2000 && !theGame->level->startMenu->menuActive; ++i) driver->frame();
        driver->key('\r');
        ASSERT_EQ(theGame->state, STATE_PLAYING);
    }
    void TearDown() override {
        driver.reset();
        if (!previousFolder.empty()) {
            EXPECT_EQ(chdir(previousFolder.c_str()), 0);
        }
        GLContextTest::TearDown();
    }

    CObject* first(int kind) {
        for (CObject* o : theGame->level->objects)
            if (o->kind == kind && o->stage == 1) return o;
        return nullptr;
    }

    // Stands the player one and a half cells behind the crate, facing along (dx, dz).
    void placePlayerBehind(const CObject& crate, float dx, float dz) {
        CPlayer& player = *theGame->player;
        player.eye->x = crate.pos[0] - 1.5f * dx;
        player.eye->z = crate.pos[2] - 1.5f * dz;
        player.centre->x = player.eye->x + dx;
        player.centre->y = player.eye->y;
        player.centre->z = player.eye->z + dz;
    }

    // A picture of the world with the object lifted far out of the way (or none).
    std::vector<unsigned char> picture(const Camera& camera, bool culled, CObject* without) {
        float saved[2] = {0.0f, 0.0f};
        if (without) {
            saved[0] = without->pts[1][0];
            saved[1] = without->pos[1];
            without->pts[1][0] = without->pos[1] = 1000.0f;
        }
        CPlayer viewer(camera.eye[0], camera.eye[1], camera.eye[2], camera.centre[0], camera.centre[1],
                       camera.centre[2], 0, 1, 0);
        auto result = worldPicture(*theGame->level, viewer, camera, culled, WIDTH, HEIGHT);
        if (without) {
            without->pts[1][0] = saved[0];
            without->pos[1] = saved[1];
        }
        return result;
    }
};

TEST_F(FridgeStaysTest, TheFridgeIsDrawnInEveryFrameOfACratesWayIntoIt) {
    CDoriZor* crate = static_cast<CDoriZor*>(first(KIND_BOX));
    CObject* fridge = first(KIND_FRIDGE);
    ASSERT_TRUE(crate && fridge);

    // Level 1's crate first goes one cell east to line up with the fridge; then walking into
    // it from the south twice takes it into the fridge.
    placePlayerBehind(*crate, 1.0f, 0.0f);
    driver->hold(HELD_KEY_W, true);
    for (int i = 0; i < 400 && !crate->moving; ++i) driver->frame();
    driver->hold(HELD_KEY_W, false);
    ASSERT_TRUE(crate->moving) << "the crate was never pushed east";
    for (int i = 0; i < 100 && crate->moving; ++i) driver->frame();
    ASSERT_NEAR(crate->pos[0], fridge->pos[0], 0.01f) << "the crate is not in line with the fridge";
    placePlayerBehind(*crate, 0.0f, -1.0f);
    driver->hold(HELD_KEY_W, true);
    for (int i = 0; i < 400 && !(crate->moving && crate->target >= 0); ++i) driver->frame();
    driver->hold(HELD_KEY_W, false);
    ASSERT_TRUE(crate->moving && crate->target >= 0) << "the crate was never pushed into the fridge";

    const CPlayer& player = *theGame->player;
    const Camera pushing = {{player.eye->x, player.eye->y, player.eye->z},
                            {player.centre->x, player.centre->y, player.centre->z}};
    const Camera beside = {{fridge->pos[0] + 2.5f, 1.6f, fridge->pos[2] + 2.0f},
                           {fridge->pos[0], 0.7f, fridge->pos[2]}};
    int frames = 0;
    while (crate->moving && frames < 40) {
        driver->frame();
        ++frames;
        SCOPED_TRACE("frame " + std::to_string(frames) + " of the crate's way");
        // The extra pictures must not move the crate on.
        const bool moving = crate->moving;
        crate->moving = false;
        const auto culled = picture(pushing, true, nullptr);
        EXPECT_EQ(differingPixels(culled, picture(pushing, false, nullptr)), 0) << "culling hid something";
        EXPECT_GT(differingPixels(picture(pushing, true, crate), picture(pushing, true, fridge)), 200)
            << "no fridge behind the crate";
        EXPECT_GT(differingPixels(picture(beside, true, nullptr), picture(beside, true, fridge)), 400)
            << "no fridge beside the crate";
        crate->moving = moving;
    }
    EXPECT_EQ(frames, 19) << "the first of the twenty frames was drawn with the push";
    EXPECT_TRUE(crate->satisfied);
}

}  // namespace
