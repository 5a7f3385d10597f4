// Windows bitmap decoding: the plain 24-bit picture directly, every other kind through
// SDL2's bitmap loader; for those this file finds the information header, puts a file
// header in front when the file has none, and turns SDL's top-down surface into bottom-up
// red-green-blue rows.
#include "BitmapReader.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include "Files.h"
#include "SizeBound.h"

const char* const BITMAP_OPEN_FAILED = "Failed to open DIB file %s.";
const char* const BITMAP_UNKNOWN_FORMAT = "Unknown DIB file format.";
const char* const BITMAP_CONVERSION_FAILED = "Image file conversion error.";
const char* const BITMAP_OUT_OF_MEMORY = "Out of memory.";

namespace {

const size_t FILE_HEADER_SIZE = 14;
const uint32_t WINDOWS_INFO_SIZE = 40;
const uint32_t CORE_INFO_SIZE = 12;
// Larger pictures than a GL implementation takes are refused before SDL allocates them.
const int64_t MAX_SIDE = 16384;
const uint32_t BI_RGB = 0;
const uint32_t BI_BITFIELDS = 3;

uint32_t read16(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

uint32_t read32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void write32(unsigned char* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

struct InfoHeader {
    uint32_t size;
    int64_t width;
    int64_t height;  // negative for a top-down bitmap
    uint32_t bitCount;
    uint32_t compression;
    uint32_t colorsUsed;
};

bool readInfoHeader(const unsigned char* info, size_t available, InfoHeader& header)
{
    if (available < 4)
        return false;
    header.size = read32(info);
    if (header.size != WINDOWS_INFO_SIZE && header.size != CORE_INFO_SIZE)
        return false;
    if (available < header.size)
        return false;
    if (header.size == CORE_INFO_SIZE) {
        header.width = read16(info + 4);
        header.height = read16(info + 6);
        header.bitCount = read16(info + 10);
        header.compression = BI_RGB;
        header.colorsUsed = 0;
    } else {
        header.width = static_cast<int32_t>(read32(info + 4));
        header.height = static_cast<int32_t>(read32(info + 8));
        header.bitCount = read16(info + 14);
        header.compression = read32(info + 16);
        header.colorsUsed = read32(info + 32);
    }
    return true;
}

// Offset of the pixels from the start of a file whose information header follows a
// 14-byte file header directly: headers, colour masks and palette.
uint64_t pixelOffset(const InfoHeader& header)
{
    uint64_t offset = FILE_HEADER_SIZE + header.size;
    if (header.size == WINDOWS_INFO_SIZE && header.compression == BI_BITFIELDS)
        offset += 12;
    uint64_t entries = header.colorsUsed;
    if (header.bitCount <= 8) {
        uint64_t full = uint64_t(1) << header.bitCount;
        if (entries == 0 || entries > full)
            entries = full;
    } else if (header.size == CORE_INFO_SIZE) {
        entries = 0;
    }
    offset += entries * (header.size == CORE_INFO_SIZE ? 3 : 4);
    return offset;
}

bool convertSurface(SDL_Surface* loaded, DecodedImage& image, std::string& message)
{
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
        message = BITMAP_CONVERSION_FAILED;
        return false;
    }
    bool ok = true;
    const size_t rowBytes = static_cast<size_t>(rgb->w) * 3;
    try {
        image.pixels.resize(rowBytes * static_cast<size_t>(rgb->h));
    } catch (const std::bad_alloc&) {
        message = BITMAP_OUT_OF_MEMORY;
        ok = false;
    }
    if (ok && SDL_LockSurface(rgb) != 0) {
        message = BITMAP_CONVERSION_FAILED;
        ok = false;
    }
    if (ok) {
        // SDL keeps the top row first; GL wants the bottom row first.
        const unsigned char* rows = static_cast<const unsigned char*>(rgb->pixels);
        for (int y = 0; y < rgb->h; ++y) {
            const unsigned char* source = rows + static_cast<size_t>(rgb->h - 1 - y) * rgb->pitch;
            std::copy(source, source + rowBytes, image.pixels.begin() + y * rowBytes);
        }
        SDL_UnlockSurface(rgb);
        image.width = rgb->w;
        image.height = rgb->h;
        image.bytesPerPixel = 3;
    }
    SDL_FreeSurface(rgb);
    return ok;
}

// The common picture (uncompressed, 24 bits, bottom row first, every row in the file) read
// directly: its rows are already in GL's order and only blue and red change places. SDL
// takes every other kind, and this one when its rows are not all there.
bool decodePlainBitmap(const unsigned char* bytes, size_t size, const InfoHeader& header, DecodedImage& image)
{
    if (header.size != WINDOWS_INFO_SIZE || header.compression != BI_RGB || header.bitCount != 24 ||
        header.height <= 0)
        return false;
    const uint64_t offset = read32(bytes + 10);
    const uint64_t rowBytes = static_cast<uint64_t>(header.width) * 3;
    const uint64_t stride = (rowBytes + 3) / 4 * 4;
    const uint64_t height = static_cast<uint64_t>(header.height);
    if (offset < FILE_HEADER_SIZE + WINDOWS_INFO_SIZE || offset > size || (size - offset) / stride < height)
        return false;
    try {
        image.pixels.resize(rowBytes * height);
    } catch (const std::bad_alloc&) {
        return false;  // SDL's path gives the message
    }
    for (uint64_t y = 0; y < height; ++y) {
        const unsigned char* source = bytes + offset + y * stride;
        unsigned char* target = image.pixels.data() + y * rowBytes;
        for (uint64_t x = 0; x < rowBytes; x += 3) {
            target[x] = source[x + 2];
            target[x + 1] = source[x + 1];
            target[x + 2] = source[x];
        }
    }
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(height);
    image.bytesPerPixel = 3;
    return true;
}

}  // namespace

bool decodeBitmap(const unsigned char* bytes, size_t size, DecodedImage& image, std::string& message)
{
    image = DecodedImage();
    const bool hasFileHeader = bytes && size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    const size_t infoOffset = hasFileHeader ? FILE_HEADER_SIZE : 0;
    InfoHeader header;
    if (!bytes || size < infoOffset || !readInfoHeader(bytes + infoOffset, size - infoOffset, header)) {
        message = BITMAP_UNKNOWN_FORMAT;
        return false;
    }
    const int64_t height = header.height < 0 ? -header.height : header.height;
    if (header.width <= 0 || height == 0 || header.width > MAX_SIDE || height > MAX_SIDE) {
        message = BITMAP_CONVERSION_FAILED;
        return false;
    }

    // SDL makes the whole surface before it reads a pixel, so a small file claiming a large
    // picture would cost up to a gigabyte before failing. Uncompressed rows must fit in the
    // bytes there are; run-length data packs at most 255 pixels into two bytes.
    const uint64_t claimedPixels = static_cast<uint64_t>(header.width) * static_cast<uint64_t>(height);
    // Whatever its compression, a picture is decoded whole (by SDL at up to four bytes a
    // pixel, then converted): one past the memory budget is refused before any of that.
    if (claimedPixels * 4 > static_cast<uint64_t>(IMAGE_DECODED_BOUND)) {
        message = BITMAP_OUT_OF_MEMORY;
        return false;
    }
    if (header.compression == BI_RGB || header.compression == BI_BITFIELDS) {
        const uint64_t rowBytes = (static_cast<uint64_t>(header.width) * header.bitCount + 7) / 8;
        if (rowBytes * static_cast<uint64_t>(height) > size) {
            message = BITMAP_CONVERSION_FAILED;
            return false;
        }
    } else if (claimedPixels > static_cast<uint64_t>(size) * 128) {
        message = BITMAP_CONVERSION_FAILED;
        return false;
    }

    if (hasFileHeader && decodePlainBitmap(bytes, size, header, image))
        return true;

    std::vector<unsigned char> withHeader;
    const unsigned char* data = bytes;
    size_t dataSize = size;
    if (!hasFileHeader) {
        // A bare information header: put the file header that SDL expects in front.
        try {
            withHeader.resize(FILE_HEADER_SIZE + size);
        } catch (const std::bad_alloc&) {
            message = BITMAP_OUT_OF_MEMORY;
            return false;
        }
        uint64_t offset = pixelOffset(header);
        withHeader[0] = 'B';
        withHeader[1] = 'M';
        write32(&withHeader[2], static_cast<uint32_t>(withHeader.size()));
        write32(&withHeader[10], offset > withHeader.size() ? static_cast<uint32_t>(withHeader.size())
                                                            : static_cast<uint32_t>(offset));
        std::copy(bytes, bytes + size, withHeader.begin() + FILE_HEADER_SIZE);
        data = withHeader.data();
        dataSize = withHeader.size();
    }

    if (dataSize > static_cast<size_t>(INT32_MAX)) {
        message = BITMAP_OUT_OF_MEMORY;
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(dataSize));
    if (!stream) {
        message = BITMAP_OUT_OF_MEMORY;
        return false;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (!loaded) {
        message = BITMAP_CONVERSION_FAILED;
        return false;
    }
    bool ok = convertSurface(loaded, image, message);
    SDL_FreeSurface(loaded);
    return ok;
}

bool readBitmapFile(const char* fileName, DecodedImage& image, std::string& message)
{
    image = DecodedImage();
    std::string name = fileName ? fileName : "";
    char text[600];
    std::snprintf(text, sizeof text, BITMAP_OPEN_FAILED, name.c_str());
    FILE* file = fileName ? openGameFile(fileName, "rb") : nullptr;
    if (!file) {
        message = text;
        return false;
    }
    if (!withinSizeBound(file, IMAGE_FILE_BOUND, fileName)) {
        std::fclose(file);
        message = BITMAP_OUT_OF_MEMORY;
        return false;
    }
    std::vector<unsigned char> bytes;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(file) : -1;
    ok = ok && size > 0 && size < INT32_MAX && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        try {
            bytes.resize(static_cast<size_t>(size));
        } catch (const std::bad_alloc&) {
            std::fclose(file);
            message = BITMAP_OUT_OF_MEMORY;
            return false;
        }
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (!ok) {
        message = text;  // an empty or unreadable file cannot be mapped either
        return false;
    }
    return decodeBitmap(bytes.data(), bytes.size(), image, message);
}
