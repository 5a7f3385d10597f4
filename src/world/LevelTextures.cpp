// Texture lookup of the world: each file name is loaded once and keeps its index. Names are
// found through a hash index (byte for byte, as the names are compared everywhere), so that a
// new game's lookups cost the same for every texture however many the pack has loaded.
#include "Level.h"

#include <cstring>
#include <functional>

#include "TextureManager.h"

unsigned int CLevel::loadTexture(const char* fileName)
{
    const unsigned int index = addTexture(fileName, [this](const char* copy) { textureManager->load(copy); });
    // A name reserved before (an interface picture a level also uses) is read now: what
    // loadTexture gives is loaded.
    textureManager->ready(static_cast<int>(index));
    return index;
}

unsigned int CLevel::reserveTexture(const char* fileName, bool clampToEdge)
{
    return addTexture(fileName,
                      [this, clampToEdge](const char* copy) { textureManager->reserve(copy, clampToEdge); });
}

unsigned int CLevel::addTexture(const char* fileName, const std::function<void(const char*)>& appendEntry)
{
    const char* name = fileName ? fileName : "";
    const auto known = textureIndex.find(name);
    if (known != textureIndex.end())
        return known->second;
    size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    textureNames.push_back(copy);
    textureIndex.emplace(copy, static_cast<unsigned int>(textureNames.size() - 1));
    // The manager appends an entry even when the file cannot be read, so name i and
    // entry i always belong together.
    appendEntry(copy);
    return static_cast<unsigned int>(textureNames.size() - 1);
}
