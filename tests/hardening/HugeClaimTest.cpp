// Small image files that claim huge pictures: each is refused, and refused before the
// reader allocates room for the picture it claims. The decoding runs in a child process
// whose peak resident memory is compared with that of a child that decodes nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BitmapReader.h"
#include "TargaReader.h"
#include "TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

void put16(Bytes& b, unsigned v) { b.push_back(v & 255); b.push_back((v >> 8) & 255); }
void put32(Bytes& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 255); }

Bytes targa(unsigned width, unsigned height, unsigned bits, unsigned type)
{
    Bytes b = {0, 0, static_cast<unsigned char>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    put16(b, width);
    put16(b, height);
    b.push_back(static_cast<unsigned char>(bits));
    b.push_back(0);
    b.resize(1024, 7);  // a kilobyte in all
    return b;
}

Bytes bitmap(int32_t width, int32_t height, unsigned bits, uint32_t compression, bool fileHeader = true)
{
    Bytes info;
    put32(info, 40);
    put32(info, static_cast<uint32_t>(width));
    put32(info, static_cast<uint32_t>(height));
    put16(info, 1);
    put16(info, bits);
    put32(info, compression);
    for (int i = 0; i < 5; ++i) put32(info, 0);
    const uint32_t palette = bits <= 8 ? (1u << bits) * 4 : 0;
    Bytes b;
    if (fileHeader) {
        b = {'B', 'M'};
        put32(b, 1024);
        put32(b, 0);
        put32(b, 14 + 40 + palette);
    }
    b.insert(b.end(), info.begin(), info.end());
    b.resize(b.size() + palette, 0);
    // Run-length data: one run of 255 pixels, then the end-of-picture code.
    const Bytes runs = {255, 1, 0, 1};
    b.insert(b.end(), runs.begin(), runs.end());
    b.resize(1024, 0);
    return b;
}

Bytes padded(Bytes bytes, size_t size)
{
    bytes.resize(size, 0);
    return bytes;
}

// Peak resident memory (kilobytes) of a child process that runs the work; the result of the
// work comes back as the exit status (0 refused, 1 decoded).
long childPeak(const std::function<bool()>& work, int* decoded)
{
    pid_t pid = fork();
    if (pid == 0)
        _exit(work() ? 1 : 0);
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return -1;
    *decoded = WEXITSTATUS(status);
    return usage.ru_maxrss;
}

}  // namespace

TEST(HugeClaim, SmallImagesClaimingHugePicturesAreRefusedBeforeAllocating)
{
    TempDir dir;
    struct Case {
        const char* name;
        Bytes bytes;
        bool isTarga;
    };
    const std::vector<Case> cases = {
        {"targa 65535x65535 colour with alpha", targa(65535, 65535, 32, 2), true},
        {"targa 65535x65535 colour", targa(65535, 65535, 24, 2), true},
        {"targa 65535x65535 grey", targa(65535, 65535, 8, 3), true},
        {"bitmap 16384x16384 32-bit", bitmap(16384, 16384, 32, 0), false},
        {"bitmap 16000x16000 24-bit top-down", bitmap(16000, -16000, 24, 0), false},
        {"bitmap 16384x16384 8-bit run-length", bitmap(16384, 16384, 8, 1), false},
        {"bitmap 16384x16384 without file header", bitmap(16384, 16384, 32, 0, false), false},
        // Enough run-length bytes to claim the picture honestly (128 pixels a byte): the
        // decoded size alone, 268 million pixels, is past what a picture may take.
        {"bitmap 16384x16384 8-bit run-length in 2.1 MB", padded(bitmap(16384, 16384, 8, 1), 2200000), false},
    };
    int unused = 0;
    const long baseline = childPeak([] { return false; }, &unused);
    ASSERT_GT(baseline, 0);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("claim");
        dir.write("claim", std::string(c.bytes.begin(), c.bytes.end()));
        std::vector<std::function<bool()>> readers;
        if (c.isTarga) {
            readers.push_back([&] {
                DecodedImage image;
                std::string error;
                return decodeTarga(c.bytes.data(), c.bytes.size(), image, error);
            });
            readers.push_back([&] {
                DecodedImage image;
                std::string error;
                return readTargaFile(path.c_str(), image, error);
            });
        } else {
            readers.push_back([&] {
                DecodedImage image;
                std::string message;
                return decodeBitmap(c.bytes.data(), c.bytes.size(), image, message);
            });
            readers.push_back([&] {
                DecodedImage image;
                std::string message;
                return readBitmapFile(path.c_str(), image, message);
            });
        }
        for (const auto& reader : readers) {
            int decoded = -1;
            const long peak = childPeak(reader, &decoded);
            ASSERT_GT(peak, 0) << "the decoding child did not end normally";
            EXPECT_EQ(decoded, 0) << "the claim was accepted";
            // The claimed pictures need 256 MB to 16 GB; 32 MB is room for noise.
            EXPECT_LT(peak - baseline, 32 * 1024) << "peak grew by " << (peak - baseline) << " KB";
        }
    }
}
