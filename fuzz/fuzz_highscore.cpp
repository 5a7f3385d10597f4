// Fuzz target: the high-score list "hs.lst", read by the high-score screen; the list it
// read is written back and read again, which must keep every entry and every name.
#include <cstdio>
#include <cstring>

#include "FuzzSupport.h"
#include "HighScoreScreen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeScratchFile("hs.lst", data, size);
    CHighScoreScreen screen(-1, -1, -1);
    for (const HighScoreEntry& entry : screen.entries) {
        if (entry.name.empty() || entry.name.find_first_of(":\r\n") != std::string::npos) {
            std::fprintf(stderr, "fuzz: a name that cannot be written back: \"%s\"\n", entry.name.c_str());
            __builtin_trap();
        }
    }
    const std::vector<HighScoreEntry> first = screen.entries;
    if (!screen.writeList())
        __builtin_trap();
    screen.readList();
    if (screen.entries.size() != first.size()) {
        std::fprintf(stderr, "fuzz: %zu entries written, %zu read back\n", first.size(), screen.entries.size());
        __builtin_trap();
    }
    for (size_t i = 0; i < first.size(); ++i)
        if (screen.entries[i].name != first[i].name) {
            std::fprintf(stderr, "fuzz: name \"%s\" read back as \"%s\"\n", first[i].name.c_str(),
                         screen.entries[i].name.c_str());
            __builtin_trap();
        }
    return 0;
}
