// Every generated picture loads through the game's texture manager into a real GL texture.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "ContentFiles.h"
#include "GLTestContext.h"
#include "TextureManager.h"

// Adds nothing of its own: GLContextTest provides the current GL context that the texture manager
// uploads into.
class ContentTexturesInGL : public GLContextTest {};

TEST_F(ContentTexturesInGL, EveryPictureLoadsThroughTheTextureManager) {
    CTextureManager manager;
    int index = 0;
    for (const std::string& name : contentPictureNames()) {
        SCOPED_TRACE(name);
        std::string path = gameFile("textures/" + name);
        ASSERT_TRUE(manager.load(path.c_str()));
        // Reading entry(index++) assumes the manager keeps its entries in load order, so the i-th
        // picture loaded sits at index i.
        const TextureEntry& entry = manager.entry(index++);
        EXPECT_NE(entry.glName, 0u);
        bool targa = name.substr(name.size() - 4) == ".tga";
        EXPECT_EQ(entry.hasAlpha, targa);
        glBindTexture(GL_TEXTURE_2D, entry.glName);
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        // Targa sizes must equal the decoded picture's sides exactly, while bitmaps are checked
        // only for a non-zero size.
        if (targa) {
            DecodedImage image;
            std::string error;
            ASSERT_TRUE(decodePicture(name, image, error)) << error;
            EXPECT_EQ(width, image.width);
            EXPECT_EQ(height, image.height);
        } else {
            EXPECT_GT(width, 0);
            EXPECT_GT(height, 0);
        }
    }
    // glGetError is checked once, after all the uploads, so it reports an error raised by any of
    // them.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
