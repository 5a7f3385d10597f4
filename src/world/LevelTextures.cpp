// Texture lookup of the world: each file name is loaded once and keeps its index.
#include "Level.h"

#include <cstring>

#include "TextureManager.h"

unsigned int CLevel::loadTexture(const char* fileName)
{
    const char* name = fileName ? fileName : "";
    for (size_t i = 0; i < textureNames.size(); ++i) {
        if (std::strcmp(textureNames[i], name) == 0)
            return static_cast<unsigned int>(i);
    }
    size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    textureNames.push_back(copy);
    // The manager appends an entry even when the file cannot be read, so name i and
    // entry i always belong together.
    textureManager->load(copy);
    return static_cast<unsigned int>(textureNames.size() - 1);
}
