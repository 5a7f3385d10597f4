// lightbake: writes the missing light maps of a game's runtime folder, without a window.
//   lightbake [--threads N] FOLDER
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LightBake.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: lightbake [--threads N] FOLDER\n"
                 "  Reads FOLDER/maps/level01.s3d upwards and writes the light map of every floor tile\n"
                 "  and wall that has none into FOLDER/lightmaps (N threads, 1 to 64, default 2).\n");
    return 2;
}

}  // namespace

// Takes one folder and an optional thread count. The exit status is bakeRuntimeFolder's result.
int main(int argc, char** argv)
{
    int threads = 2;
    const char* folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long value = std::strtol(argv[++i], &end, 10);
            // Both a trailing character and an out-of-range value are rejected: "8x" leaves end on
            // 'x', and an empty string parses as 0.
            if (*end != '\0' || value < 1 || value > 64) {
                std::fprintf(stderr, "lightbake: --threads wants a number from 1 to 64, not \"%s\"\n", argv[i]);
                return usage();
            }
            threads = static_cast<int>(value);
        } else if (argv[i][0] == '-' || folder) {
            std::fprintf(stderr, "lightbake: unexpected argument \"%s\"\n", argv[i]);
            return usage();
        } else {
            folder = argv[i];
        }
    }
    if (!folder)
        return usage();
    return bakeRuntimeFolder(folder, threads);
}
