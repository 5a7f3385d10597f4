// Small Targa and Windows bitmap files built byte by byte, for the reader tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Writes the low 16 bits little-endian and drops any higher bits. For example, 0x1234 becomes 0x34
// then 0x12.
inline void put16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value & 0xff));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

// Writes a little-endian 32-bit value as two 16-bit halves, low half first.
inline void put32(Bytes& out, uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// The defaults describe a 1×1, 24-bit, image-type-2 file with no ID field and no colour map. The
// Targa reader tests treat this as uncompressed true colour.
struct TargaHeader {
    int idLength = 0;
    int colourMapType = 0;
    int imageType = 2;
    int width = 1;
    int height = 1;
    int bits = 24;
};

// An 18-byte header followed by the given pixel bytes, unchanged.
inline Bytes targa(const TargaHeader& h, const Bytes& pixels)
{
    // The first three bytes are the ID length, colour-map type and image type. The nine zeros fill
    // the bytes up to offset 12, where width and height follow, then bits per pixel at offset 16.
    Bytes out = {static_cast<unsigned char>(h.idLength), static_cast<unsigned char>(h.colourMapType),
                 static_cast<unsigned char>(h.imageType), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    put16(out, h.width);
    put16(out, h.height);
    out.push_back(static_cast<unsigned char>(h.bits));
    // The last header byte is left at zero, which completes the 18 bytes.
    out.push_back(0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

inline std::string asString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Describes a Windows bitmap for bitmap() to serialise. Nothing checks pixelData against the sides
// or depth, so tests can also describe broken files.
struct BitmapLayout {
    bool fileHeader = true;
    bool coreHeader = false;   // 12-byte OS/2 information header instead of the 40-byte one
    int width = 1;
    int height = 1;            // negative: rows stored top row first
    int bits = 24;
    uint32_t compression = 0;  // 1 = RLE8
    std::vector<uint32_t> palette;  // 0x00RRGGBB entries
    Bytes pixelData;           // rows as stored, padded by the caller
};

// Builds the information header and palette first, because their size fixes the pixel offset and
// file size written in the file header.
inline Bytes bitmap(const BitmapLayout& layout)
{
    Bytes info;
    if (layout.coreHeader) {
        put32(info, 12);
        // The 12-byte form has 16-bit sides, so put16 keeps only the low 16 bits of each side.
        put16(info, layout.width);
        put16(info, layout.height);
        put16(info, 1);
        put16(info, layout.bits);
    } else {
        put32(info, 40);
        put32(info, static_cast<uint32_t>(layout.width));
        put32(info, static_cast<uint32_t>(layout.height));
        put16(info, 1);
        put16(info, layout.bits);
        put32(info, layout.compression);
        // The image size field is the length of pixelData as given, not one computed from the
        // sides.
        put32(info, static_cast<uint32_t>(layout.pixelData.size()));
        // Both resolution fields get the same value.
        put32(info, 2835);
        put32(info, 2835);
        // The colours-used field equals the number of palette entries given, zero when there is no
        // palette.
        put32(info, static_cast<uint32_t>(layout.palette.size()));
        put32(info, 0);
    }
    for (uint32_t colour : layout.palette) {
        // Palette entries are stored as blue, green, red. The 40-byte form adds a zero fourth
        // byte; the 12-byte form stores three bytes per entry.
        info.push_back(colour & 0xff);
        info.push_back((colour >> 8) & 0xff);
        info.push_back((colour >> 16) & 0xff);
        if (!layout.coreHeader)
            info.push_back(0);
    }
    Bytes out;
    if (layout.fileHeader) {
        out = {'B', 'M'};
        // The file size is 14 plus the header and palette plus the pixels. For twoByTwo24 that is
        // 14 + 40 + 16 = 70.
        put32(out, static_cast<uint32_t>(14 + info.size() + layout.pixelData.size()));
        put32(out, 0);
        // The pixel offset is 14 plus the header and palette: 54 for twoByTwo24, or 62 with an
        // 8-bit two-colour palette.
        put32(out, static_cast<uint32_t>(14 + info.size()));
    }
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), layout.pixelData.begin(), layout.pixelData.end());
    return out;
}
