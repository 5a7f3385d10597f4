// Uncompressed Targa decoding: an 18-byte header, then the pixels, bottom row first.
#include "TargaReader.h"

#include <cstdio>
#include <new>

#include "Files.h"
#include "SizeBound.h"

namespace {

// The fixed Targa header length. The pixels follow straight after it, because parseHeader refuses
// an image-ID field and a colour map.
const size_t TARGA_HEADER_SIZE = 18;

// The picture's shape as parseHeader reads it. dataSize is width times height times bytesPerPixel:
// the exact count of pixel bytes that fillImage copies.
struct TargaLayout {
    int width;
    int height;
    int bytesPerPixel;
    size_t dataSize;
};

// Checks the header and works out the size of the pixel data that must follow it.
// Only the layout the reader can follow is accepted: no image-ID field and no colour map
// (both would sit between the header and the pixels), and an uncompressed image type.
bool parseHeader(const unsigned char* h, TargaLayout& layout, std::string& error, int largestSide)
{
    if (h[0] != 0) {
        error = "image-ID field not supported";
        return false;
    }
    if (h[1] != 0) {
        error = "colour map not supported";
        return false;
    }
    if (h[2] != 2 && h[2] != 3) {
        error = "image type " + std::to_string(h[2]) + " not supported (only uncompressed colour or grey)";
        return false;
    }
    // Each side is a little-endian 16-bit value, at offsets 12 and 14. Bytes 0x80, 0x02 give 128 +
    // 512 = 640, so a side is at most 65535 before the limits below.
    layout.width = h[12] + 256 * h[13];
    layout.height = h[14] + 256 * h[15];
    int bits = h[16];
    if (layout.width == 0 || layout.height == 0) {
        error = "zero width or height";
        return false;
    }
    // An out-of-range limit, such as 0 when GL reports none, falls back to LARGEST_IMAGE_SIDE. No
    // caller can raise the limit above that constant.
    if (largestSide > LARGEST_IMAGE_SIDE || largestSide <= 0)
        largestSide = LARGEST_IMAGE_SIDE;
    if (layout.width > largestSide || layout.height > largestSide) {
        error = std::to_string(layout.width) + " x " + std::to_string(layout.height) + " is larger than the limit of " +
                std::to_string(largestSide);
        return false;
    }
    if (bits != 24 && bits != 32 && bits != 8) {
        error = std::to_string(bits) + " bits per pixel not supported (only 8, 24 or 32)";
        return false;
    }
    // 8, 24 and 32 bits give 1, 3 and 4 bytes per pixel.
    layout.bytesPerPixel = bits / 8;
    // The product is taken in size_t. For example, 640 x 480 at 24 bits gives 921,600 bytes, which
    // is checked against IMAGE_DECODED_BOUND before anything is allocated.
    layout.dataSize = static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height) *
                      static_cast<size_t>(layout.bytesPerPixel);
    if (static_cast<long long>(layout.dataSize) > IMAGE_DECODED_BOUND) {
        error = std::to_string(layout.width) + " x " + std::to_string(layout.height) + " needs " +
                std::to_string(layout.dataSize) + " bytes, more than the " + std::to_string(IMAGE_DECODED_BOUND) +
                " a picture may take";
        return false;
    }
    return true;
}

// Copies exactly dataSize bytes from data. Callers must first show that data holds that many.
bool fillImage(const TargaLayout& layout, const unsigned char* data, DecodedImage& image,
               std::string& error)
{
    try {
        image.pixels.assign(data, data + layout.dataSize);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
        return false;
    }
    image.width = layout.width;
    image.height = layout.height;
    image.bytesPerPixel = layout.bytesPerPixel;
    // Swaps bytes 0 and 2 of each 3- or 4-byte pixel, turning BGR(A) into RGB(A). Grey pixels are
    // left as they are.
    if (layout.bytesPerPixel >= 3) {
        // dataSize is a whole number of pixels, so i + 2 always stays inside the current pixel.
        for (size_t i = 0; i < layout.dataSize; i += layout.bytesPerPixel) {
            unsigned char blue = image.pixels[i];
            image.pixels[i] = image.pixels[i + 2];
            image.pixels[i + 2] = blue;
        }
    }
    return true;
}

}  // namespace

bool decodeTarga(const unsigned char* bytes, size_t size, DecodedImage& image, std::string& error, int largestSide)
{
    // A null buffer, or one shorter than 18 bytes, fails before the header is read.
    if (!bytes || size < TARGA_HEADER_SIZE) {
        error = "truncated header";
        return false;
    }
    TargaLayout layout;
    if (!parseHeader(bytes, layout, error, largestSide))
        return false;
    // size is at least TARGA_HEADER_SIZE here, so the difference cannot wrap. Bytes after the
    // pixel data are ignored.
    if (size - TARGA_HEADER_SIZE < layout.dataSize) {
        error = "truncated pixel data";
        return false;
    }
    return fillImage(layout, bytes + TARGA_HEADER_SIZE, image, error);
}

bool readTargaFile(const char* fileName, DecodedImage& image, std::string& error, int largestSide)
{
    FILE* file = openGameFile(fileName, "rb");
    if (!file) {
        error = "cannot open the file";
        return false;
    }
    if (!withinSizeBound(file, IMAGE_FILE_BOUND, fileName)) {
        std::fclose(file);
        error = "the file is larger than any picture the game takes";
        return false;
    }
    unsigned char header[TARGA_HEADER_SIZE];
    TargaLayout layout;
    // ok carries the first failure through the later steps, so the file is closed in one place at
    // the end and error keeps the first reason.
    bool ok = std::fread(header, 1, TARGA_HEADER_SIZE, file) == TARGA_HEADER_SIZE;
    if (!ok)
        error = "truncated header";
    else
        ok = parseHeader(header, layout, error, largestSide);

    // Compare with the bytes actually left in the file before allocating, so that a small
    // file claiming a huge picture costs nothing.
    if (ok) {
        long start = std::ftell(file);
        // Seeks to the end and back to measure the bytes after the header; a failed ftell or fseek
        // counts as truncated data. A 1,000-byte file leaves 982 bytes, so a claimed 640 x 480 x 3
        // picture is refused here.
        ok = start >= 0 && std::fseek(file, 0, SEEK_END) == 0;
        long end = ok ? std::ftell(file) : -1;
        ok = ok && end >= start && std::fseek(file, start, SEEK_SET) == 0;
        if (ok && static_cast<size_t>(end - start) < layout.dataSize)
            ok = false;
        if (!ok)
            error = "truncated pixel data";
    }
    std::vector<unsigned char> data;
    if (ok) {
        try {
            data.resize(layout.dataSize);
        } catch (const std::bad_alloc&) {
            error = "out of memory";
            ok = false;
        }
    }
    // The read can still come up short if the file changes after it was measured.
    if (ok && std::fread(data.data(), 1, layout.dataSize, file) != layout.dataSize) {
        error = "truncated pixel data";
        ok = false;
    }
    std::fclose(file);
    // fillImage copies the buffer into image, so data can go when this returns; it also swaps the
    // colour bytes.
    return ok && fillImage(layout, data.data(), image, error);
}
