// Shared by the level, save and model tests: a world loaded from level files that the test
// writes into a temporary folder, and a writer of small Targa images.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "Level.h"
#include "Object.h"
#include "TempDir.h"

// Writes a width x height Targa image of one colour (24 bits, or 32 with alpha).
inline void writeTarga(const TempDir& dir, const std::string& relative, int width, int height,
                       unsigned char r, unsigned char g, unsigned char b, int alpha = -1) {
    const int bytes = alpha < 0 ? 3 : 4;
    std::string data(18, '\0');
    data[2] = 2;
    data[12] = static_cast<char>(width & 255);
    data[13] = static_cast<char>(width >> 8);
    data[14] = static_cast<char>(height & 255);
    data[15] = static_cast<char>(height >> 8);
    data[16] = static_cast<char>(bytes * 8);
    for (int i = 0; i < width * height; ++i) {
        data += static_cast<char>(b);
        data += static_cast<char>(g);
        data += static_cast<char>(r);
        if (bytes == 4) data += static_cast<char>(alpha);
    }
    dir.write(relative, data);
}

// A world in a fresh working folder; level files go to maps/levelNN.s3d.
class LevelFolderTest : public GLContextTest {
protected:
    std::unique_ptr<TempDir> dir;
    CLevel* level = nullptr;

    void SetUp() override {
        GLContextTest::SetUp();
        dir.reset(new TempDir(true));
        level = new CLevel();
    }
    void TearDown() override {
        delete level;
        dir.reset();
    }

    void writeLevel(int number, const std::string& text) const {
        char name[32];
        snprintf(name, sizeof name, "maps/level%02d.s3d", number);
        dir->write(name, text);
    }

    std::vector<CObject*> ofKind(int kind) const {
        std::vector<CObject*> found;
        for (CObject* o : level->objects)
            if (o->kind == kind) found.push_back(o);
        return found;
    }

    bool hasTextureName(const std::string& name) const {
        for (const char* n : level->textureNames)
            if (name == n) return true;
        return false;
    }

    int textureIndexOf(const std::string& name) const {
        for (size_t i = 0; i < level->textureNames.size(); ++i)
            if (name == level->textureNames[i]) return static_cast<int>(i);
        return -1;
    }
};
