// Fuzz target: Targa decoding, from memory and from a file. Both paths must agree, and a
// decoded image must hold exactly width x height x bytes-per-pixel bytes.
#include <cstdio>

#include "FuzzSupport.h"
#include "TargaReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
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
    if (!memoryOk)
        return 0;
    const size_t expected = static_cast<size_t>(fromMemory.width) * fromMemory.height * fromMemory.bytesPerPixel;
    if (fromMemory.pixels.size() != expected || fromFile.pixels != fromMemory.pixels ||
        fromFile.width != fromMemory.width || fromFile.height != fromMemory.height ||
        fromFile.bytesPerPixel != fromMemory.bytesPerPixel)
        __builtin_trap();
    return 0;
}
