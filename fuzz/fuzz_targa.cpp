// Fuzz target: Targa decoding, from memory and from a file, and the texture load the game
// does (the GL size limit checked before the file is read, then the upload). Both decoding
// paths must agree, a decoded image must hold exactly width x height x bytes-per-pixel
// bytes, and the texture load must succeed exactly when decoding within the GL limit does.
// Inputs run up to a megabyte (scripts/fuzz sets -max_len), so pictures of real size come by.
#include <GL/gl.h>

#include <cstdio>

#include "FuzzSupport.h"
#include "TargaReader.h"
#include "TextureManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
    openHiddenWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DecodedImage fromMemory, fromFile;
    std::string memoryError, fileError;
    const bool memoryOk = decodeTarga(data, size, fromMemory, memoryError);
    writeScratchFile("textures/fuzz.tga", data, size);
    const bool fileOk = readTargaFile("textures\\fuzz.tga", fromFile, fileError);
    if (memoryOk != fileOk) {
        std::fprintf(stderr, "fuzz: memory %s, file %s (%s / %s)\n", memoryOk ? "ok" : "refused",
                     fileOk ? "ok" : "refused", memoryError.c_str(), fileError.c_str());
        __builtin_trap();
    }
    if (memoryOk) {
        const size_t expected =
            static_cast<size_t>(fromMemory.width) * fromMemory.height * fromMemory.bytesPerPixel;
        if (fromMemory.pixels.size() != expected || fromFile.pixels != fromMemory.pixels ||
            fromFile.width != fromMemory.width || fromFile.height != fromMemory.height ||
            fromFile.bytesPerPixel != fromMemory.bytesPerPixel)
            __builtin_trap();
    }

    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const bool fitsGL = memoryOk && fromMemory.width <= largest && fromMemory.height <= largest;
    CTextureManager textures;
    const bool loaded = textures.load("textures\\fuzz.tga");
    if (loaded != fitsGL) {
        std::fprintf(stderr, "fuzz: texture load %s, decoding %s\n", loaded ? "ok" : "refused",
                     fitsGL ? "ok within the GL limit" : "refused");
        __builtin_trap();
    }
    GLuint name = textures.entry(0).glName;
    if (name != 0)
        glDeleteTextures(1, &name);
    return 0;
}
