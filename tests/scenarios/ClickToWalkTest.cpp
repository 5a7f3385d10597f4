// Click to walk in step movement, through the game's own mouse callback: the view's centre is
// unprojected onto the floor, and the player walks to that cell by the shortest free path,
// never pushing; a click on a crate, a wall or a cell no path reaches does nothing but bump.
// The cases run at two window shapes, since the pick goes through the drawn scene's matrices.
#include <cstdlib>
#include <string>
#include <vector>

#include <GL/glu.h>

#include <GL/gl.h>

#include "DoriZor.h"
#include "Game.h"
#include "GameState.h"
#include "Player.h"
#include "ScenarioFixture.h"
#include "StepMover.h"

namespace {

// A closed room x 0..5, z 0..7; crates on (2, 2), (0, 1) and (1, 0) (the last two shut the
// corner cell (0, 0) off), a fridge on (4, 0).
const char* const ROOM =
    "floor:0:1\n0 0 0 0 0 7 5 0 7 5 0 0\n"
    "wall:0:4\n0 0 0 5 0 0 5 2 0 0 2 0\n5 0 7 0 0 7 0 2 7 5 2 7\n"
    "0 0 7 0 0 0 0 2 0 0 2 7\n5 0 0 5 0 7 5 2 7 5 2 0\n"
    "player:0:1\n2.5 1.1 5.5 2.5 -1.4 2.5 0 1 0\n"
    "box:0:3\n2 0 2\n0 0 1\n1 0 0\n"
    "fridge:0:1\n4.5 0.79 0.5 0\n";
const char* const BUMP_SOUND = "sounds/button.wav";

class ClickToWalkTest : public ScenarioTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        writeLevel(1, ROOM);
        startGame();
        driver->useSteps();
        const int sizes[2][2] = {{640, 480}, {1280, 720}};
        theGame->reshape(sizes[GetParam()][0], sizes[GetParam()][1]);
        driver->frame();
    }
    // Stands on the centre of cell (x, z) and looks at the floor point (lookX, lookZ).
    void standLookingAt(int x, int z, float lookX, float lookZ) {
        *player().eye = CVector(x + 0.5f, 1.1f, z + 0.5f);
        *player().centre = CVector(lookX, 0.0f, lookZ);
        player().keyTurning = false;
        driver->frame();  // draws the scene the click is picked in
    }
    void click() {
        const SSceneCamera& camera = theGame->sceneCamera;
        driver->click(camera.viewport[2] / 2, camera.viewport[3] / 2);
    }
    void settle() {
        ASSERT_TRUE(framesUntil([&] { return !theGame->stepMover.busy(); }, 400)) << "the walk never ended";
    }
    int bumps() {
        int n = 0;
        for (const std::string& f : sound.files) n += f == BUMP_SOUND;
        return n;
    }
};

TEST_P(ClickToWalkTest, AClickWalksTheShortestFreePathToTheCellInTheMiddleOfTheView) {
    struct Case {
        const char* what;
        int fromX, fromZ;
        float lookX, lookZ;  // the floor point in the middle of the view
        int toX, toZ;        // where the player ends
        int moves;           // cells walked: the shortest path, 0 when nothing walks
        bool bump;
    };
    const Case cases[] = {
        {"two cells west along the row", 2, 5, 0.5f, 5.5f, 0, 5, 2, false},
        {"past the crate to the cell behind it", 2, 3, 2.5f, 1.5f, 2, 1, 4, false},
        {"near a cell's edge still picks that cell", 2, 5, 3.95f, 3.05f, 3, 3, 3, false},
        {"far across the room", 0, 6, 4.5f, 1.5f, 4, 1, 9, false},
        {"a crate's cell: nothing", 2, 4, 2.5f, 2.5f, 2, 4, 0, true},
        {"the fridge's cell: nothing", 4, 3, 4.5f, 0.5f, 4, 3, 0, true},
        {"behind the west wall: no floor", 1, 5, -1.5f, 5.5f, 1, 5, 0, true},
        {"a corner shut off by crates: unreachable", 2, 1, 0.5f, 0.5f, 2, 1, 0, true},
        {"the player's own cell: nothing", 3, 4, 3.5f, 4.6f, 3, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standLookingAt(c.fromX, c.fromZ, c.lookX, c.lookZ);
        const int stepsBefore = level().stepCount;
        const int bumpsBefore = bumps();
        click();
        settle();
        int x = 0, z = 0;
        CStepMover::cellOf(player(), x, z);
        EXPECT_EQ(x, c.toX);
        EXPECT_EQ(z, c.toZ);
        EXPECT_FLOAT_EQ(player().eye->x, c.toX + 0.5f) << "on the cell's centre";
        EXPECT_FLOAT_EQ(player().eye->z, c.toZ + 0.5f);
        EXPECT_EQ(level().stepCount - stepsBefore, c.moves);
        EXPECT_EQ(bumps() - bumpsBefore, c.bump ? 1 : 0);
        EXPECT_EQ(level().moveCount, 0) << "a click never pushes";
        CDoriZor* crate = objectOfKind<CDoriZor>(KIND_BOX, 1, 0);
        EXPECT_FLOAT_EQ(crate->pts[0][0], 2.0f);
        EXPECT_FLOAT_EQ(crate->pts[2][0], 2.0f);
    }
}

// The cross that shows where a click walks: in the middle of the view in step movement,
// none in free walking.
TEST_P(ClickToWalkTest, ACrossMarksTheMiddleOfTheViewInStepMovement) {
    standLookingAt(2, 5, 2.5f, 2.5f);
    auto centre = [&] {
        const int* v = theGame->sceneCamera.viewport;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        CPlayer& p = player();
        gluLookAt(p.eye->x, p.eye->y, p.eye->z, p.centre->x, p.centre->y, p.centre->z, p.up->x, p.up->y, p.up->z);
        p.extractFrustum();
        float light[4] = {0.0f, 10.0f, 0.0f, 1.0f};
        level().render(&p, light, STATE_PLAYING, false, 50.0f, multitextureEnabled, lightmapsEnabled);
        glFinish();
        std::vector<unsigned char> box(21 * 21 * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(v[2] / 2 - 10, v[3] / 2 - 10, 21, 21, GL_RGB, GL_UNSIGNED_BYTE, box.data());
        return box;
    };
    player().onGrid = true;
    const std::vector<unsigned char> withCross = centre();
    player().onGrid = false;
    const std::vector<unsigned char> without = centre();
    int changed = 0;
    for (size_t i = 0; i < withCross.size(); i += 3)
        changed += std::abs(withCross[i] - without[i]) + std::abs(withCross[i + 1] - without[i + 1]) > 60;
    EXPECT_GE(changed, 20) << "the cross's arms cross the middle of the view";
    EXPECT_LE(changed, 120) << "and it stays small";
}

// The click walks only in step movement; free walking keeps the click for nothing.
TEST_P(ClickToWalkTest, FreeWalkingIgnoresTheClick) {
    driver->useSteps(false);
    standLookingAt(2, 5, 0.5f, 5.5f);
    click();
    driver->frames(30);
    EXPECT_NEAR(player().eye->x, 2.5f, 1e-4f);
    EXPECT_EQ(level().stepCount, 0);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, ClickToWalkTest, ::testing::Range(0, 2));

}  // namespace
