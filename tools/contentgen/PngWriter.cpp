// PNG writer: signature, IHDR, one IDAT of stored deflate blocks, IEND.
#include "PngWriter.h"

#include <cmath>
#include <cstdint>

#include "ImageWriter.h"

namespace {
unsigned char toByte(float v)
{
    // The negated comparison also sends NaN to 0; values between round to nearest, so 0.5 gives
    // 127.5 and then 128.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<unsigned char>(std::lround(v * 255.0f));
}

uint32_t crc32Of(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void putBigEndian(std::string& out, uint32_t v)
{
    // PNG stores integers most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void putChunk(std::string& out, const char* type, const std::string& data)
{
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and data but not the length, so type and data are joined before
    // hashing.
    std::string typed = std::string(type, 4) + data;
    out += typed;
    putBigEndian(out, crc32Of(typed));
}

// zlib stream of stored blocks (at most 65535 bytes each) with its Adler-32.
std::string storedZlib(const std::string& raw)
{
    // Deflate with a 32K window; the two bytes read as a number that is a multiple of 31, as zlib
    // requires.
    std::string out = "\x78\x01";
    size_t at = 0;
    // do-while so empty input still gets one final stored block of length 0. Each block header is
    // the final-block flag, LEN little-endian, then its ones' complement; 70000 bytes become
    // blocks of 65535 and 4465.
    do {
        size_t length = raw.size() - at < 65535 ? raw.size() - at : 65535;
        bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    // Adler-32 is taken over the uncompressed data and follows the blocks, big-endian.
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}
}

bool writePng(const CCanvas& canvas, const std::string& path)
{
    std::string raw;
    for (int y = 0; y < canvas.height(); ++y) {
        // Each row starts with its filter byte, so a 32-pixel row is 1 + 32 * 4 = 129 bytes.
        raw.push_back(0);  // no filter
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba& p = canvas.at(x, y);
            raw.push_back(static_cast<char>(toByte(p.r)));
            raw.push_back(static_cast<char>(toByte(p.g)));
            raw.push_back(static_cast<char>(toByte(p.b)));
            raw.push_back(static_cast<char>(toByte(p.a)));
        }
    }
    std::string header;
    putBigEndian(header, static_cast<uint32_t>(canvas.width()));
    putBigEndian(header, static_cast<uint32_t>(canvas.height()));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlib(raw));
    putChunk(png, "IEND", "");
    return writeFileAtomically(path, png);
}
