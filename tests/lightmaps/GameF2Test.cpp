// F2 in a running game: the light maps of the loaded levels are written, and the next
// new game puts them on the floor tiles and walls.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include "BakeFixture.h"
#include "FloorTile.h"
#include "FrameDriver.h"
#include "GLTestContext.h"
#include "Game.h"
#include "GameState.h"
#include "Level.h"
#include "RecordingSound.h"
#include "StartMenu.h"
#include "TextureManager.h"

namespace {

const char* const ROOM =
    "floor:0:1\n"
    "0 0 0 0 0 4 4 0 4 4 0 0\n"
    "box:0:1\n"
    "1 0 1\n"
    "wall:0:1\n"
    "0 0 4 0 0 0 0 2 0 0 2 4\n"
    "light:0:1\n"
    "2 1.8 2 2\n"
    "player:0:1\n"
    "2 1.1 3 2 1.1 2 0 1 0\n";

class GameF2 : public GLContextTest {
protected:
    TempDir dir{true};
    RecordingSoundService sound;
};

TEST_F(GameF2, WritesTheMapsThatTheNextGameUses)
{
    dir.write("maps/level01.s3d", ROOM);
    dir.makeFolder("lightmaps");
    dir.makeFolder("saves");
    testing::internal::CaptureStderr();
    FrameDriver driver;
    theGame->level->startMenu->menuActive = true;
    driver.key(13);  // new game
    ASSERT_EQ(theGame->state, STATE_PLAYING);
    ASSERT_EQ(theGame->level->objects.size(), 4u);  // floor, crate, wall, bulb
    driver.key(GAME_KEY_F2);
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(readFile(dir.file("lightmaps/0.tga")).size(), 1042u);
    EXPECT_EQ(readFile(dir.file("lightmaps/2.tga")).size(), 1042u);
    EXPECT_TRUE(readFile(dir.file("lightmaps/1.tga")).empty());
    EXPECT_TRUE(readFile(dir.file("lightmaps/3.tga")).empty());

    testing::internal::CaptureStderr();
    theGame->level->newGame();
    testing::internal::GetCapturedStderr();
    const CLevel& level = *theGame->level;
    for (int i : {0, 2}) {
        const CFloorTile* quad = static_cast<const CFloorTile*>(level.objects[i]);
        ASSERT_GE(quad->lightmapTexture, 0) << i;
        // The new game takes the name; the picture is read when a draw first wants it.
        EXPECT_TRUE(level.textureManager->entry(quad->lightmapTexture).waiting) << i;
        EXPECT_NE(level.textureManager->ready(quad->lightmapTexture).glName, 0u) << i;
    }
}

}  // namespace
