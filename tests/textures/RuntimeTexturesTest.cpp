// The pictures shipped in the runtime folder all load, quietly, at the indexes the screens
// are built with.
#include <GL/gl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "Files.h"
#include "GLTestContext.h"
#include "Level.h"
#include "TextureManager.h"

namespace {

// The fixture runs each test from the game folder, with the GL context from GLContextTest.
class RuntimeTextures : public GLContextTest {
protected:
    std::string previous;
    void SetUp() override
    {
        GLContextTest::SetUp();
        char here[4096];
        // Keeps the current directory so TearDown can return to it, or "." if getcwd fails.
        previous = getcwd(here, sizeof here) ? here : ".";
        // Texture names are relative paths, so the test must run from inside the game directory.
        ASSERT_EQ(chdir(COLDCRATES_GAME_DIR), 0);
        // Without generated pictures there is nothing to load, so the test is skipped rather than
        // failed.
        if (listGameFiles("textures", "").empty())
            GTEST_SKIP() << "no pictures generated in " << COLDCRATES_GAME_DIR << "/textures";
    }
    void TearDown() override { ASSERT_EQ(chdir(previous.c_str()), 0); }
};

TEST_F(RuntimeTextures, InterfaceTexturesLoadWithoutAMessage)
{
    // Capturing stderr makes any message printed while loading fail the test below.
    testing::internal::CaptureStderr();
    CLevel* level = new CLevel();
    // The CLevel constructor alone registers the 39 interface textures.
    ASSERT_EQ(level->textureManager->count(), 39);
    // Taken at construction, read when a screen first shows them.
    for (int i = 0; i < 39; ++i)
        EXPECT_TRUE(level->textureManager->entry(i).waiting) << level->textureNames[i];
    // ready() is what reads each waiting file. Every one must end with a nonzero GL name.
    for (int i = 0; i < 39; ++i)
        EXPECT_NE(level->textureManager->ready(i).glName, 0u) << level->textureNames[i];
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages, "");
    delete level;
}

TEST_F(RuntimeTextures, EveryShippedPictureLoads)
{
    CTextureManager manager;
    std::vector<std::string> names = listGameFiles("textures", ".tga");
    std::vector<std::string> bitmaps = listGameFiles("textures", ".bmp");
    names.insert(names.end(), bitmaps.begin(), bitmaps.end());
    for (const std::string& name : names) {
        // Paths are built with a backslash, the separator form the reader tests also accept.
        std::string path = "textures\\" + name;
        testing::internal::CaptureStderr();
        bool loaded = manager.load(path.c_str());
        std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(loaded) << path << ": " << messages;
        GLint width = 0;
        // The picture just loaded is the last entry. Its level-0 width shows that GL really
        // received an image.
        glBindTexture(GL_TEXTURE_2D, manager.entry(manager.count() - 1).glName);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_GT(width, 0) << path;
    }
}

}  // namespace
