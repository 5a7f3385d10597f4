// Texture list: readers chosen by file extension, decoded pixels uploaded to GL.
#include "TextureManager.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BitmapReader.h"
#include "DecodedImage.h"
#include "EdgeClamp.h"
#include "ErrorMessage.h"
#include "TargaReader.h"

namespace {

const TextureEntry EMPTY_ENTRY = {0, false, false};

bool endsWith(const char* name, const char* ending)
{
    size_t length = std::strlen(name);
    size_t endingLength = std::strlen(ending);
    return length >= endingLength && std::strcmp(name + length - endingLength, ending) == 0;
}

// GL reads pixel rows with its default unpack alignment of 4 bytes, which the game never
// changes. Decoded rows are tightly packed, so rows whose length is not a multiple of 4
// are copied into padded rows first; otherwise GL would shear the picture and read past
// the end of the buffer.
const unsigned char* rowsForUpload(const DecodedImage& image, std::vector<unsigned char>& padded)
{
    const size_t rowBytes = static_cast<size_t>(image.width) * image.bytesPerPixel;
    const size_t stride = (rowBytes + 3) / 4 * 4;
    if (stride == rowBytes)
        return image.pixels.data();
    padded.assign(stride * image.height, 0);
    for (int y = 0; y < image.height; ++y)
        std::copy(image.pixels.begin() + y * rowBytes, image.pixels.begin() + (y + 1) * rowBytes,
                  padded.begin() + y * stride);
    return padded.data();
}

// The power of two nearest to a side: 3 gives 4, 5 gives 4, 6 gives 8.
int nearestPowerOfTwo(int side)
{
    int power = 1;
    while (power * 2 <= side)
        power *= 2;
    return side - power < power * 2 - side ? power : power * 2;
}

}  // namespace

CTextureManager::CTextureManager() {}

CTextureManager::~CTextureManager()
{
    for (TextureEntry* entry : entries)
        delete entry;
}

bool CTextureManager::load(const char* fileName)
{
    TextureEntry result = EMPTY_ENTRY;
    const bool ok = loadInto(fileName, result);
    // A failed load still takes its place in the list, so that later indexes keep naming
    // the pictures they were given for.
    entries.push_back(new TextureEntry(ok ? result : EMPTY_ENTRY));
    return ok;
}

int CTextureManager::reserve(const char* fileName, bool clampToEdge)
{
    TextureEntry waiting = EMPTY_ENTRY;
    waiting.waiting = fileName != nullptr;
    entries.push_back(new TextureEntry(waiting));
    const int index = count() - 1;
    if (fileName)
        reserved[index] = ReservedFile{fileName, clampToEdge};
    else
        std::fprintf(stderr, "texture: no file name given\n");
    return index;
}

const TextureEntry& CTextureManager::ready(int index)
{
    if (index < 0 || index >= count() || !entries[index]->waiting)
        return entry(index);
    // Every waiting entry has its file: reserve marks only those it records.
    const auto file = reserved.find(index);
    TextureEntry result = EMPTY_ENTRY;
    const bool ok = loadInto(file->second.fileName.c_str(), result);
    if (ok && file->second.clampToEdge)
        clampTextureToEdge(result.glName);
    reserved.erase(file);
    *entries[index] = ok ? result : EMPTY_ENTRY;
    return *entries[index];
}

bool CTextureManager::loadInto(const char* fileName, TextureEntry& result)
{
    bool ok = false;
    if (!fileName) {
        std::fprintf(stderr, "texture: no file name given\n");
    } else if (endsWith(fileName, "tga")) {
        ok = loadTarga(fileName, result);
    } else if (endsWith(fileName, "bmp")) {
        ok = loadBitmap(fileName, result);
    } else {
        std::fprintf(stderr, "texture: cannot load \"%s\": only .tga and .bmp files are read\n", fileName);
    }
    return ok;
}

const TextureEntry& CTextureManager::entry(int index) const
{
    if (index < 0 || index >= count())
        return EMPTY_ENTRY;
    return *entries[index];
}

int CTextureManager::count() const
{
    return static_cast<int>(entries.size());
}

bool CTextureManager::fitsGL(const DecodedImage& image, const char* fileName)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize > 0 && (image.width > maxSize || image.height > maxSize)) {
        std::fprintf(stderr, "texture: cannot load \"%s\": %d x %d is larger than the GL limit of %d\n",
                     fileName, image.width, image.height, maxSize);
        return false;
    }
    return true;
}

bool CTextureManager::loadTarga(const char* fileName, TextureEntry& result)
{
    DecodedImage image;
    std::string error;
    // The GL limit is known before the file is read, so that a header claiming a picture GL
    // cannot take costs neither the time nor the memory of reading it.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (!readTargaFile(fileName, image, error, maxSize > 0 ? maxSize : LARGEST_IMAGE_SIDE)) {
        std::fprintf(stderr, "texture: cannot load \"%s\": %s\n", fileName, error.c_str());
        return false;
    }
    if (!fitsGL(image, fileName))
        return false;
    GLenum format = image.bytesPerPixel == 4 ? GL_RGBA : image.bytesPerPixel == 3 ? GL_RGB : GL_LUMINANCE;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows go to GL in file order: a bottom-left origin puts the bottom row at t = 0.
    std::vector<unsigned char> padded;
    // A grey picture (the light maps) is kept as RGBA: GL samples it as (L, L, L, 1) either
    // way, but Mesa's software rasteriser has a fast path for RGBA textures only, and a light
    // map is sampled for nearly every pixel of the frame.
    const GLint stored = format == GL_LUMINANCE ? GL_RGBA8 : static_cast<GLint>(format);
    glTexImage2D(GL_TEXTURE_2D, 0, stored, image.width, image.height, 0, format, GL_UNSIGNED_BYTE,
                 rowsForUpload(image, padded));
    result.glName = name;
    result.hasAlpha = image.bytesPerPixel == 4;
    return true;
}

bool CTextureManager::loadBitmap(const char* fileName, TextureEntry& result)
{
    DecodedImage image;
    std::string message;
    if (!readBitmapFile(fileName, image, message)) {
        showErrorMessage("Error", message.c_str());
        // The dialog's texts name no file but one that cannot be opened; the line after does.
        if (message.find(fileName) == std::string::npos)
            std::fprintf(stderr, "texture: cannot load \"%s\"\n", fileName);
        return false;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    std::vector<unsigned char> padded;
    const unsigned char* rows = rowsForUpload(image, padded);
    // The sides go to the nearest power of two (as GLU's mipmap builder would choose them),
    // scaled here with gluScaleImage.
    int width = nearestPowerOfTwo(image.width);
    int height = nearestPowerOfTwo(image.height);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    while (maxSize > 0 && (width > maxSize || height > maxSize)) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    std::vector<unsigned char> scaled;
    if (width != image.width || height != image.height) {
        scaled.assign(static_cast<size_t>((width * 3 + 3) / 4 * 4) * height, 0);
        gluScaleImage(GL_RGB, image.width, image.height, GL_UNSIGNED_BYTE, rows, width, height, GL_UNSIGNED_BYTE,
                      scaled.data());
        rows = scaled.data();
    }
    // The texture is sampled without mipmaps (GL_LINEAR both ways), so only the full-size
    // picture is uploaded: building the smaller levels cost start-up and every new game time
    // in proportion to the pack's pictures and never showed.
    glTexImage2D(GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rows);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    result.glName = name;
    result.hasAlpha = false;
    return true;
}
