// PNG: the signature, IHDR, one IDAT of the filtered rows deflated by zlib, IEND.
#include "PngEncoder.h"

#include <zlib.h>

#include <cstdint>

namespace {
// PNG stores lengths, sizes and CRCs most significant byte first.
void putBig32(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

void putChunk(std::string& out, const char* type, const std::string& data)
{
    putBig32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length.
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putBig32(out, static_cast<uint32_t>(
                      crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}
}

std::string encodePng(int width, int height, const std::vector<unsigned char>& rows)
{
    // Three bytes per pixel.
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // The sizes must agree exactly: width 2 and height 2 need 12 bytes, anything else yields an
    // empty string.
    if (width <= 0 || height <= 0 || rows.size() != rowBytes * static_cast<size_t>(height))
        return "";
    // Each row gets filter type 0 (none) in front.
    std::vector<unsigned char> filtered;
    filtered.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        filtered.push_back(0);
        filtered.insert(filtered.end(), rows.begin() + static_cast<long>(row * rowBytes),
                        rows.begin() + static_cast<long>((row + 1) * rowBytes));
    }
    // compressBound is zlib's worst case for the input size; compress2 then lowers packedSize to
    // the bytes actually produced, and only those go into IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<unsigned char> packed(packedSize);
    // Compression level 6.
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 6) != Z_OK)
        return "";

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filter 0, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    // IEND has no data, so its length field is 0.
    putChunk(png, "IEND", "");
    return png;
}
