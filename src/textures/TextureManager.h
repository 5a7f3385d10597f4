// The list of loaded GL textures. A texture is named everywhere by its position in this
// list (its texture index); -1 means no texture.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

struct DecodedImage;

struct TextureEntry {
    unsigned int glName;  // GL texture object name, 0 for a file that could not be loaded
    bool hasAlpha;        // loaded from a 32-bit Targa image: drawn with blending
    bool waiting;         // reserved and not yet read: ready() reads it
};

class CTextureManager {
public:
    CTextureManager();
    // Releases the list; the GL texture objects live until the GL context ends.
    ~CTextureManager();
    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

    // Loads a ".tga" or ".bmp" file (the extension compared case-sensitively) into a new
    // GL texture and appends its entry. On failure a line goes to stderr, an empty entry
    // (GL name 0, no alpha) is appended all the same so that indexes stay in step with the
    // caller's list of names, and the result is false.
    bool load(const char* fileName);

    // Appends an entry for a file that is read only when ready() first asks for it, and
    // gives its index. Until then the entry has GL name 0 and is marked waiting. With
    // clampToEdge the texture's borders are clamped once it is loaded (a light map covers
    // its quad exactly once). The world has a light map per floor tile and wall, and a view
    // shows few of them: reading them all would make every first game wait for them.
    int reserve(const char* fileName, bool clampToEdge);

    // The entry of a texture index. An index outside the list gives the empty entry, so
    // binding it leaves the object untextured. A reserved entry still waits.
    const TextureEntry& entry(int index) const;

    // The entry of a texture index, reading a reserved file first if it is still waiting
    // (once: a file that cannot be read gives the entry of a failed load, GL name 0, and is
    // not tried again). Needs the GL context; the texture binding of the active unit may
    // change.
    const TextureEntry& ready(int index);

    int count() const;

private:
    struct ReservedFile {
        std::string fileName;
        bool clampToEdge;
    };

    std::vector<TextureEntry*> entries;  // owned
    std::unordered_map<int, ReservedFile> reserved;  // waiting entries by index

    bool loadInto(const char* fileName, TextureEntry& result);

    bool loadTarga(const char* fileName, TextureEntry& result);
    bool loadBitmap(const char* fileName, TextureEntry& result);
    static bool fitsGL(const DecodedImage& image, const char* fileName);
};
