// The door's swing: the leaf opens and closes by four degrees a frame with one door sound
// each way, its solid box travels with the drawn leaf, and a door that cannot swing stays quiet.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <string>
#include <vector>

#include "Door.h"
#include "GLTestContext.h"
#include "Player.h"
#include "RecordingSound.h"
#include "TextureManager.h"
#include "WorldTestCamera.h"

namespace {

const std::string DOOR_SOUND = "play mydoor from 0";

class DoorSwingTest : public GLContextTest {
protected:
    CPlayer viewer{0.0f, 1.1f, 6.0f, 0.0f, 1.1f, -4.0f, 0.0f, 1.0f, 0.0f};
    RecordingSoundService sound;

    void SetUp() override {
        GLContextTest::SetUp();
        placeCamera(viewer);
    }

    // Runs swing steps until the flag clears; returns the number of steps (capped to stop a
    // leaf that never arrives).
    int swingUntilDone(CDoor& door, bool CDoor::*flag) {
        int frames = 0;
        while (door.*flag && frames < 200) {
            door.advanceSwingSteps(1);
            ++frames;
        }
        return frames;
    }
};

struct SwingCase {
    float openAngle;
    int framesToOpen;
};

TEST_F(DoorSwingTest, LeafOpensAndClosesWithOneSoundEachWay) {
    const SwingCase cases[] = {{90.0f, 23}, {-90.0f, 23}, {60.0f, 16}, {-45.0f, 12}};
    for (const SwingCase& c : cases) {
        SCOPED_TRACE(c.openAngle);
        sound.commands.clear();
        CDoor door(0.0f, 0.0f, 0.0f, 0.0f, c.openAngle, -1, 1);
        door.satisfied = true;

        door.opening = true;
        EXPECT_EQ(swingUntilDone(door, &CDoor::opening), c.framesToOpen);
        EXPECT_FLOAT_EQ(door.leafAngle, c.openAngle);
        EXPECT_EQ(sound.commands, std::vector<std::string>{DOOR_SOUND});

        // The player stays in the zone: opening is asked for again, the open leaf stays put.
        door.opening = true;
        door.advanceSwingSteps(1);
        EXPECT_FLOAT_EQ(door.leafAngle, c.openAngle);
        EXPECT_EQ(sound.commands.size(), 1u);

        door.closing = true;
        EXPECT_EQ(swingUntilDone(door, &CDoor::closing), c.framesToOpen);
        EXPECT_FLOAT_EQ(door.leafAngle, 0.0f);
        EXPECT_EQ(sound.commands, (std::vector<std::string>{DOOR_SOUND, DOOR_SOUND}));
    }
}

TEST_F(DoorSwingTest, ReenteringWhileTheLeafClosesOpensItAgainWithoutASound) {
    CDoor door(0.0f, 0.0f, 0.0f, 0.0f, 90.0f, -1, 1);
    door.satisfied = true;
    door.opening = true;
    swingUntilDone(door, &CDoor::opening);
    door.closing = true;
    for (int i = 0; i < 5; ++i)
        door.advanceSwingSteps(1);
    EXPECT_FLOAT_EQ(door.leafAngle, 70.0f);

    door.opening = true;  // both flags set: opening is served first
    EXPECT_EQ(swingUntilDone(door, &CDoor::opening), 6);
    EXPECT_FLOAT_EQ(door.leafAngle, 90.0f);
    EXPECT_TRUE(door.closing) << "closing takes over once the leaf is fully open";
    EXPECT_EQ(sound.commands.size(), 2u) << "one sound to open, one to start closing, none to reopen";

    swingUntilDone(door, &CDoor::closing);
    EXPECT_FLOAT_EQ(door.leafAngle, 0.0f);
    EXPECT_EQ(sound.commands.size(), 3u);
}

TEST_F(DoorSwingTest, DoorWithoutAnOpenAngleStaysShutAndSilent) {
    CDoor door(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1, 1);
    door.satisfied = true;
    for (int i = 0; i < 30; ++i) {
        // What the collision asks for every frame: opening in the zone, closing outside it
        // (the shut leaf is at the open angle).
        door.opening = (i % 2 == 0);
        door.closing = (i % 2 == 1);
        door.advanceSwingSteps(1);
        ASSERT_FLOAT_EQ(door.leafAngle, 0.0f) << "frame " << i;
    }
    EXPECT_FALSE(door.opening);
    EXPECT_FALSE(door.closing);
    EXPECT_TRUE(sound.commands.empty());
}

// During the whole swing the solid box stays centred half a door's width from the hinge and
// moves smoothly away from where the shut leaf stood; back at rest it is the shut box again.
TEST_F(DoorSwingTest, SolidBoxTravelsWithTheLeafForEveryOrientation) {
    for (float orientation : {0.0f, 90.0f, 180.0f, 270.0f}) {
        for (float openAngle : {90.0f, -90.0f}) {
            SCOPED_TRACE(::testing::Message() << "orientation " << orientation << " open " << openAngle);
            CDoor door(4.0f, 0.0f, -2.0f, orientation, openAngle, -1, 1);
            const CDoor shut = door;
            door.satisfied = true;
            door.opening = true;
            float previous[2] = {door.pos[0], door.pos[2]};
            while (door.opening) {
                door.advanceSwingSteps(1);
                const float dx = door.pos[0] - 4.0f, dz = door.pos[2] + 2.0f;
                ASSERT_NEAR(std::sqrt(dx * dx + dz * dz), 0.5f, 1e-4);
                ASSERT_LT(std::hypot(door.pos[0] - previous[0], door.pos[2] - previous[1]), 0.06f)
                    << "the box jumped at leaf angle " << door.leafAngle;
                previous[0] = door.pos[0];
                previous[1] = door.pos[2];
                EXPECT_NEAR(door.halfX, std::fabs(dx) + 0.3f, 1e-4);
                EXPECT_NEAR(door.halfZ, std::fabs(dz) + 0.3f, 1e-4);
            }
            // Fully open, the leaf stands at right angles to where it stood shut.
            const float sx = shut.pos[0] - 4.0f, sz = shut.pos[2] + 2.0f;
            const float ox = door.pos[0] - 4.0f, oz = door.pos[2] + 2.0f;
            EXPECT_NEAR(sx * ox + sz * oz, 0.0f, 0.02f);

            door.closing = true;
            while (door.closing)
                door.advanceSwingSteps(1);
            EXPECT_FLOAT_EQ(door.pos[0], shut.pos[0]);
            EXPECT_FLOAT_EQ(door.pos[2], shut.pos[2]);
            EXPECT_FLOAT_EQ(door.halfX, shut.halfX);
            EXPECT_FLOAT_EQ(door.halfZ, shut.halfZ);
        }
    }
}

// Seen from straight above, the drawn leaf covers the centre of its solid box and leaves the
// mirror point across the hinge empty, shut and fully open, in every orientation.
class DoorPictureTest : public GLContextTest {};

TEST_F(DoorPictureTest, DrawnLeafLiesWhereItsSolidBoxIs) {
    CTextureManager textures;
    CDoor prototype;
    prototype.buildModel(-1, &textures);

    CPlayer above(4.0f, 8.0f, -2.0f, 4.0f, 0.0f, -2.0f, 0.0f, 0.0f, -1.0f);
    placeCamera(above);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);

    auto coveredAt = [](float x, float y, float z) {
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx, wy, wz;
        gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
        unsigned char pixel[3] = {0, 0, 0};
        glReadPixels(static_cast<GLint>(wx), static_cast<GLint>(wy), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
        return pixel[0] > 128 && pixel[1] > 128 && pixel[2] > 128;
    };

    for (float orientation : {0.0f, 90.0f, 180.0f, 270.0f}) {
        CDoor door(4.0f, 0.0f, -2.0f, orientation, 90.0f, -1, 1);
        door.satisfied = true;
        for (bool open : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "orientation " << orientation << (open ? " open" : " shut"));
            if (open) {
                door.opening = true;
                while (door.opening)
                    door.advanceSwingSteps(1);
            }
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glColor3ub(255, 255, 255);
            door.draw(&above, &textures, nullptr);
            const float y = 1.0f;
            EXPECT_TRUE(coveredAt(door.pos[0], y, door.pos[2])) << "leaf missing from its box";
            EXPECT_FALSE(coveredAt(2 * 4.0f - door.pos[0], y, 2 * -2.0f - door.pos[2]))
                << "leaf drawn across the hinge from its box";
        }
    }
}

}  // namespace
