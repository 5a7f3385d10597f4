// Fuzz target: bitmap decoding (with or without the file header), without GL. A decoded
// image must hold exactly width x height red-green-blue pixels, and a refusal must say why.
#include <cstdio>

#include "BitmapReader.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DecodedImage image;
    std::string message;
    if (!decodeBitmap(data, size, image, message)) {
        if (message.empty())
            __builtin_trap();
        return 0;
    }
    if (image.width <= 0 || image.height <= 0 || image.bytesPerPixel != 3 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3)
        __builtin_trap();
    return 0;
}
