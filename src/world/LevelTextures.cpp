// Texture lookup of the world: each file name is loaded once and keeps its index. Names are
// found through a hash index (byte for byte, as the names are compared everywhere), so that a
// new game's lookups cost the same for every texture however many the pack has loaded.
#include "Level.h"

#include <cstring>

#include "TextureManager.h"

unsigned int CLevel::loadTexture(const char* fileName)
{
    unsigned int index = 0;
    if (addName(fileName, index))
        textureManager->load(textureNames[index]);
    else
        textureManager->ready(static_cast<int>(index));  // reserved before: what this gives is loaded
    return index;
}

unsigned int CLevel::reserveTexture(const char* fileName, bool clampToEdge)
{
    unsigned int index = 0;
    if (addName(fileName, index))
        textureManager->reserve(textureNames[index], clampToEdge);
    return index;
}

bool CLevel::addName(const char* fileName, unsigned int& index)
{
    const char* name = fileName ? fileName : "";
    const auto known = textureIndex.find(name);
    if (known != textureIndex.end()) {
        index = known->second;
        return false;
    }
    size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    textureNames.push_back(copy);
    index = static_cast<unsigned int>(textureNames.size() - 1);
    textureIndex.emplace(copy, index);
    return true;
}
