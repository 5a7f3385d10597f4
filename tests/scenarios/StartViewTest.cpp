// The start view of the shipped levels: a new game, a restart and every start from the level
// list look out nearly level, and on level 1 the fridge across the room is in view whole.
#include <GL/gl.h>
#include <GL/glu.h>

#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>

#include "FrameDriver.h"
#include "GLTestContext.h"
#include "Game.h"
#include "GameState.h"
#include "Level.h"
#include "Player.h"
#include "StartMenu.h"

namespace {

// Steepest downward look that still counts as nearly level, in degrees.
const double MOST_DOWNWARD_DEGREES = 15.0;

// The nine values are eye, centre and up, as gluLookAt takes them; the angle is how far the centre
// lies below the eye over their horizontal distance, so looking up gives a negative value. With
// eye (0, 1.1, 0) and centre (0, -8.9, -10), the drop is 10 over 10 across, giving 45 degrees.
double downwardDegrees(const float view[9]) {
    const double across = std::hypot(view[3] - view[0], view[5] - view[2]);
    return std::atan2(view[1] - view[4], across) * 180.0 / M_PI;
}

// Runs in the real game folder on the shipped levels, with a new game already started before each
// test body.
class StartViewTest : public GLContextTest {
protected:
    std::string previousFolder;
    std::unique_ptr<FrameDriver> driver;

    // The working folder is stored before the change so that TearDown can go back to it even when
    // the level pack is missing and the test is skipped.
    void SetUp() override {
        GLContextTest::SetUp();
        char folder[4096];
        ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
        previousFolder = folder;
        ASSERT_EQ(chdir(COLDCRATES_GAME_DIR), 0);
        if (access("maps/level01.s3d", R_OK) != 0) GTEST_SKIP() << "no level pack in " << COLDCRATES_GAME_DIR;
        driver.reset(new FrameDriver());
        // The game is reshaped to the test window so its view matches the projection that inView
        // rebuilds.
        theGame->reshape(GLContextTest::WIDTH, GLContextTest::HEIGHT);
        // Waits up to 2000 frames for the start menu, then Enter starts a game.
        for (int i = 0; i < 2000 && !theGame->level->startMenu->menuActive; ++i) driver->frame();
        driver->key('\r');
        ASSERT_EQ(theGame->state, STATE_PLAYING);
    }
    void TearDown() override {
        // The game goes before the folder is restored and the GL context is torn down; an empty
        // previousFolder means getcwd failed and the folder was never changed.
        driver.reset();
        if (!previousFolder.empty()) EXPECT_EQ(chdir(previousFolder.c_str()), 0);
        GLContextTest::TearDown();
    }

    // Packs eye, centre and up into the nine-value layout used by downwardDegrees and inView.
    static void viewOf(const CPlayer& player, float view[9]) {
        const CVector* parts[3] = {player.eye, player.centre, player.up};
        for (int i = 0; i < 3; ++i) {
            view[3 * i] = parts[i]->x;
            view[3 * i + 1] = parts[i]->y;
            view[3 * i + 2] = parts[i]->z;
        }
    }

    // Whether a world point lands inside the window with the game's projection and the view.
    static bool inView(const float view[9], double x, double y, double z) {
        // Replaces the current projection and modelview matrices rather than reading the game's
        // own.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(60.0, static_cast<double>(GLContextTest::WIDTH) / GLContextTest::HEIGHT, 0.01, 30.0);
        GLdouble projection[16], modelview[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(view[0], view[1], view[2], view[3], view[4], view[5], view[6], view[7], view[8]);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        const GLint viewport[4] = {0, 0, GLContextTest::WIDTH, GLContextTest::HEIGHT};
        GLdouble wx, wy, wz;
        if (!gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz)) return false;
        // Depth strictly between 0 and 1 keeps the point between the near plane at 0.01 and the
        // far plane at 30, so a point behind the eye fails.
        return wx >= 0 && wx <= GLContextTest::WIDTH && wy >= 0 && wy <= GLContextTest::HEIGHT && wz > 0 && wz < 1;
    }
};

TEST_F(StartViewTest, ANewGameLooksNearlyLevelWithTheFridgeAcrossTheRoomWholeInView) {
    float view[9];
    viewOf(*theGame->player, view);
    EXPECT_GE(downwardDegrees(view), 0.0) << "the view does not look up at the start";
    EXPECT_LE(downwardDegrees(view), MOST_DOWNWARD_DEGREES);

    const CObject* fridge = nullptr;
    for (const CObject* o : theGame->level->objects)
        if (o->kind == KIND_FRIDGE && o->stage == 1) fridge = o;
    ASSERT_NE(fridge, nullptr);
    const double fx = fridge->pos[0], fz = fridge->pos[2];
    ASSERT_GT(std::hypot(fx - view[0], fz - view[2]), 3.0) << "the fridge stands across the room";
    // The fridge's top corners (it stands about 1.6 high) and its feet.
    for (double dx : {-0.45, 0.45}) {
        EXPECT_TRUE(inView(view, fx + dx, 1.6, fz)) << "top corner " << dx;
        EXPECT_TRUE(inView(view, fx + dx, 0.0, fz + 0.45)) << "foot " << dx;
    }
}

TEST_F(StartViewTest, RestartAndEveryStartFromTheLevelListLookNearlyLevel) {
    float started[9], restarted[9];
    viewOf(*theGame->player, started);
    // R restarts the level; its view must equal the new game's exactly, value by value.
    driver->key('r');
    viewOf(*theGame->player, restarted);
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(started[i], restarted[i]) << "restart, value " << i;

    const int levels = theGame->level->levelCount;
    // Needs at least two levels, so the loop covers more than the first level's start.
    ASSERT_GT(levels, 1);
    for (int number = 1; number <= levels; ++number) {
        float view[9];
        ASSERT_TRUE(theGame->level->levelStartView(number, view)) << "level " << number;
        EXPECT_GE(downwardDegrees(view), 0.0) << "level " << number;
        EXPECT_LE(downwardDegrees(view), MOST_DOWNWARD_DEGREES) << "level " << number;
    }
}

}  // namespace
