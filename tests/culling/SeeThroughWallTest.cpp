// A wall whose texture lets light through (a 32-bit Targa image with alpha) hides nothing:
// a crate behind it is drawn, and the picture equals the one drawn without culling. An opaque
// wall in the same place still hides the crate.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "../level/LevelTestSupport.h"
#include "CullingOracle.h"
#include "Player.h"

namespace {

using SeeThroughWallTest = LevelFolderTest;

TEST_F(SeeThroughWallTest, OnlyOpaqueWallsHideWhatIsBehindThem) {
    writeTarga(*dir, "textures/glass.tga", 4, 4, 200, 220, 255, 80);
    writeTarga(*dir, "textures/brick.tga", 4, 4, 160, 60, 40);
    // The crate comes first in the file, so it is drawn before the wall in front of it.
    const std::string crate = "box:0:1\n-0.5 0 -4.5\n";
    const std::string wallCorners = "-2 0 -2 2 0 -2 2 2 -2 -2 2 -2\n";
    const Camera camera = {{0.0f, 1.1f, 2.0f}, {0.0f, 0.6f, -4.0f}};

    struct Case {
        const char* texture;
        bool hides;
    };
    // The game's drawing state: textured, depth-tested, back faces culled, unlit.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    for (const Case& c : {Case{"glass.tga", false}, Case{"brick.tga", true}}) {
        SCOPED_TRACE(c.texture);
        writeLevel(1, crate + "wall:" + c.texture + ":1\n" + wallCorners);
        level->newGame();
        CPlayer player(0, 1.1f, 2, 0, 0.6f, -4, 0, 1, 0);
        const auto culled = worldPicture(*level, player, camera, true, 160, 120);
        EXPECT_EQ(player.occluders.size(), c.hides ? 1u : 0u);
        const CObject* box = ofKind(KIND_BOX).at(0);
        EXPECT_EQ(player.isVisible(box->pos[0], box->pos[1], box->pos[2], box->radius), !c.hides);
        const auto everything = worldPicture(*level, player, camera, false, 160, 120);
        EXPECT_EQ(differingPixels(culled, everything), 0);
    }
}

}  // namespace
