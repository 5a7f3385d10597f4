// Targa and bitmap writers.
#include "ImageWriter.h"

#include <cmath>
#include <cstdio>

// Maps a 0 to 1 channel value to a byte. NaN and negative values fail the `v > 0` test and give 0,
// values at or above 1 give 255, and the rest are rounded, so 0.5 gives lround(127.5) = 128.
static unsigned char toByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<unsigned char>(std::lround(v * 255.0f));
}

// Writes the value little-endian, low byte first, so 512 becomes 0x00, 0x02. Only the low 16 bits
// are kept.
static void put16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Puts the low half first so the whole 32-bit word comes out little-endian, as both Targa and
// bitmap headers expect.
static void put32(std::string& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", temp.c_str());
        return false;
    }
    // The result of fclose is checked too, because buffered bytes can still fail to reach the file
    // when it is closed.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    // On any failure the `.part` file is removed, and a file already at `path` is left as it was.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "contentgen: writing %s failed\n", path.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool writeTarga(const CCanvas& canvas, const std::string& path, bool premultiply) {
    std::string out;
    out.append(2, '\0');      // no image ID, no colour map
    out.push_back(2);         // uncompressed true colour
    out.append(5, '\0');      // colour-map fields
    put16(out, 0);            // x origin
    put16(out, 0);            // y origin
    put16(out, static_cast<unsigned>(canvas.width()));
    put16(out, static_cast<unsigned>(canvas.height()));
    // The first byte is 32 bits per pixel. The descriptor byte 8 gives 8 alpha bits and leaves the
    // origin bits clear, which puts the origin at the bottom left, so rows are written from the
    // last canvas row upwards.
    out.push_back(32);
    out.push_back(8);         // 8 alpha bits, origin at the bottom left
    for (int y = canvas.height() - 1; y >= 0; --y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba& p = canvas.at(x, y);
            float k = premultiply ? p.a : 1.0f;
            // A fully transparent pixel gets zero colour even without premultiplying. Pixels are
            // stored in B, G, R, A order.
            if (p.a <= 0.0f) k = 0.0f;
            out.push_back(static_cast<char>(toByte(p.b * k)));
            out.push_back(static_cast<char>(toByte(p.g * k)));
            out.push_back(static_cast<char>(toByte(p.r * k)));
            out.push_back(static_cast<char>(toByte(p.a)));
        }
    return writeFileAtomically(path, out);
}

bool writeBitmap(const CCanvas& canvas, const std::string& path) {
    unsigned w = static_cast<unsigned>(canvas.width()), h = static_cast<unsigned>(canvas.height());
    // Each row is padded to a multiple of 4 bytes. A width of 5 gives 15 bytes, and (15 + 3) & ~3
    // = 16, so one zero byte is added per row.
    unsigned rowBytes = (w * 3 + 3) & ~3u;
    unsigned imageBytes = rowBytes * h;
    std::string out;
    out += "BM";
    // The file size is the 54-byte header (14 file bytes plus the 40-byte info header written
    // next) plus the padded pixel rows.
    put32(out, 54 + imageBytes);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, w);
    put32(out, h);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // no compression
    put32(out, imageBytes);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // A positive height in the info header means bottom-up rows, so the last canvas row is written
    // first.
    for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
        for (unsigned x = 0; x < w; ++x) {
            const Rgba& p = canvas.at(static_cast<int>(x), y);
            // Alpha is clamped to 0..1 and multiplied into the colour, which flattens the canvas
            // over black.
            float a = p.a < 0.0f ? 0.0f : (p.a > 1.0f ? 1.0f : p.a);
            out.push_back(static_cast<char>(toByte(p.b * a)));
            out.push_back(static_cast<char>(toByte(p.g * a)));
            out.push_back(static_cast<char>(toByte(p.r * a)));
        }
        out.append(rowBytes - w * 3, '\0');
    }
    return writeFileAtomically(path, out);
}
