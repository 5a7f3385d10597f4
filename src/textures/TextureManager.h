// The list of loaded GL textures. A texture is named everywhere by its position in this
// list (its texture index); -1 means no texture.
#pragma once

#include <vector>

struct DecodedImage;

struct TextureEntry {
    unsigned int glName;  // GL texture object name, 0 for a file that could not be loaded
    bool hasAlpha;        // loaded from a 32-bit Targa image: drawn with blending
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

    // The entry of a texture index. An index outside the list gives the empty entry, so
    // binding it leaves the object untextured.
    const TextureEntry& entry(int index) const;

    int count() const;

private:
    std::vector<TextureEntry*> entries;  // owned

    bool loadTarga(const char* fileName, TextureEntry& result);
    bool loadBitmap(const char* fileName, TextureEntry& result);
    static bool fitsGL(const DecodedImage& image, const char* fileName);
};
