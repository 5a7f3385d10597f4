// The sphere each model is culled with encloses everything the model draws: crate, fridge
// and door (the door at every angle of its swing). The model is drawn by the object's own draw
// from the six axis directions with an orthographic camera centred on its sphere centre, and
// every covered pixel, with its depth, gives back a point of the drawn surface. The farthest
// point of a model is seen from every direction within 90 degrees of it, so one of the six
// views holds it, to within a pixel.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../level/LevelTestSupport.h"
#include "Door.h"
#include "DoriZor.h"
#include "Fridge.h"
#include "ObjectKind.h"
#include "Player.h"

namespace {

const float BOX = 1.5f;  // half the side of the cube round the sphere centre that the views see
const int SIZE = 400;    // pixels along that side: a pixel is 0.0075 wide
const float PIXEL = 2.0f * BOX / SIZE;

// The greatest distance from the object's sphere centre (pos) of any surface point its draw
// leaves in the depth buffer.
float reachOfDrawing(CObject& object, CLevel& level) {
    CPlayer viewer(0, 0, 0, 0, 0, -1, 0, 1, 0);
    for (auto& plane : viewer.frustum) {
        plane[0] = plane[1] = plane[2] = 0.0f;
        plane[3] = 1.0e6f;
    }
    const float turns[6][4] = {{0, 0, 1, 0}, {180, 0, 1, 0}, {90, 0, 1, 0}, {-90, 0, 1, 0}, {90, 1, 0, 0}, {-90, 1, 0, 0}};
    std::vector<float> depth(SIZE * SIZE);
    float reach = 0.0f;
    for (const auto& turn : turns) {
        glViewport(0, 0, SIZE, SIZE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-BOX, BOX, -BOX, BOX, -BOX, BOX);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(turn[0], turn[1], turn[2], turn[3]);
        glTranslatef(-object.pos[0], -object.pos[1], -object.pos[2]);
        glDisable(GL_CULL_FACE);  // the inside faces are drawn surface too
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        object.draw(&viewer, level.textureManager, nullptr);
        glEnable(GL_CULL_FACE);
        glFinish();
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, SIZE, SIZE, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        for (int j = 0; j < SIZE; ++j)
            for (int i = 0; i < SIZE; ++i) {
                const float d = depth[j * SIZE + i];
                if (d >= 1.0f) continue;
                const float x = ((i + 0.5f) / SIZE * 2.0f - 1.0f) * BOX;
                const float y = ((j + 0.5f) / SIZE * 2.0f - 1.0f) * BOX;
                const float z = -(2.0f * d - 1.0f) * BOX;
                reach = std::max(reach, std::sqrt(x * x + y * y + z * z));
            }
    }
    EXPECT_GT(reach, 0.0f) << "the model drew nothing";
    EXPECT_LT(reach, BOX - PIXEL) << "the model reaches out of the views";
    return reach;
}

// The radius encloses the measured reach with room for the pixel the farthest point may sit
// in, and is not much looser than that.
void expectEncloses(float radius, float reach, const char* model) {
    EXPECT_GE(radius, reach + PIXEL) << model << " reaches " << reach;
    EXPECT_LE(radius, reach + 0.05f) << model << ": a loose sphere culls less than it could";
}

using CullingRadiusTest = LevelFolderTest;

TEST_F(CullingRadiusTest, EverySphereEnclosesItsModel) {
    // Fridges and doors in all four directions: the sphere must not depend on the turn.
    writeLevel(1,
               "box:0:1\n2 0 2\n"
               "fridge:0:4\n5 0.79 5 0\n8 0.79 5 90\n11 0.79 5 180\n14 0.79 5 270\n"
               "door:0:4\n0 0 10 0 90\n4 0 10 90 -90\n8 0 10 180 90\n12 0 10 270 -90\n");
    level->newGame();
    ASSERT_EQ(ofKind(KIND_BOX).size(), 1u);
    ASSERT_EQ(ofKind(KIND_FRIDGE).size(), 4u);
    ASSERT_EQ(ofKind(KIND_DOOR).size(), 4u);

    CDoriZor* crate = static_cast<CDoriZor*>(ofKind(KIND_BOX)[0]);
    const float crateReach = reachOfDrawing(*crate, *level);
    expectEncloses(crate->radius, crateReach, "the crate");

    float fridgeReach = 0.0f;
    for (CObject* fridge : ofKind(KIND_FRIDGE)) fridgeReach = std::max(fridgeReach, reachOfDrawing(*fridge, *level));
    expectEncloses(FRIDGE_CULL_RADIUS, fridgeReach, "the fridge");

    // Each door at rest, then swung open a few degrees per step to its full angle, drawn after each.
    float doorReach = 0.0f;
    for (CObject* object : ofKind(KIND_DOOR)) {
        CDoor* door = static_cast<CDoor*>(object);
        doorReach = std::max(doorReach, reachOfDrawing(*door, *level));
        door->opening = true;
        for (int step = 0; step < 30 && door->opening; ++step) {
            door->advanceSwingSteps(1);
            doorReach = std::max(doorReach, reachOfDrawing(*door, *level));
        }
        EXPECT_EQ(door->leafAngle, door->openAngle);
    }
    expectEncloses(DOOR_CULL_RADIUS, doorReach, "the door");
}

}  // namespace
