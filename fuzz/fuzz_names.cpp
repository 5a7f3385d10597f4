// Fuzz target: the names a player types. The input is a run of key codes, each with a flag
// byte (bit 0: a character key; else the code picks one of the named keys). They go to the save screen in save mode
// and to the high-score name panel. A save name must stay inside "saves" and end in
// ".sav"; a high-score name must be one the list file can hold, and survive being written
// to "hs.lst" and read back.
#include <cstdio>
#include <string>

#include "Files.h"
#include "FuzzSupport.h"
#include "HighScoreScreen.h"
#include "LoadSaveScreen.h"

namespace {
GameKey fuzzKey(uint8_t code, uint8_t flag)
{
    if (flag & 1)
        return static_cast<GameKey>(code);
    return static_cast<GameKey>(GAME_KEY_F1 + code % (GAME_KEY_LAST - GAME_KEY_F1 + 1));
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
    writeScratchFile("saves/first.sav", std::string("0 0\n"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLoadSaveScreen saves(-1, -1, -1, -1);
    saves.loadMode = false;
    for (size_t i = 0; i + 1 < size; i += 2) {
        if (saves.handleKey(fuzzKey(data[i], data[i + 1])) != LOADSAVE_PERFORM)
            continue;
        const std::string& path = saves.chosenPath;
        const std::string name = path.substr(path.find('\\') + 1);
        if (path.compare(0, 6, "saves\\") != 0 || name.find_first_of("/\\") != std::string::npos ||
            !staysInsideFolder(path) || path.size() < 10 || path.compare(path.size() - 4, 4, ".sav") != 0) {
            std::fprintf(stderr, "fuzz: save path \"%s\" leaves the save folder or has no \".sav\"\n", path.c_str());
            __builtin_trap();
        }
    }

    std::remove("hs.lst");
    CHighScoreScreen scores(-1, -1, -1);
    if (!scores.qualifies(1, 1, 1))
        __builtin_trap();
    scores.nameEntry = true;
    for (size_t i = 0; i + 1 < size && scores.nameEntry; i += 2) {
        scores.handleKey(fuzzKey(data[i], data[i + 1]));
        const std::string& name = scores.pendingEntry.name;
        if (name.size() > static_cast<size_t>(HIGHSCORE_NAME_MAX))
            __builtin_trap();
        for (char c : name)
            if (c < 32 || c > 126 || c == ':') {
                std::fprintf(stderr, "fuzz: a name the list cannot hold: \"%s\"\n", name.c_str());
                __builtin_trap();
            }
    }
    // Whatever was entered is in the file as it is in the list.
    const std::vector<HighScoreEntry> shown = scores.entries;
    scores.readList();
    if (scores.entries.size() != shown.size())
        __builtin_trap();
    for (size_t i = 0; i < shown.size(); ++i)
        if (scores.entries[i].name != shown[i].name) {
            std::fprintf(stderr, "fuzz: name \"%s\" read back as \"%s\"\n", shown[i].name.c_str(),
                         scores.entries[i].name.c_str());
            __builtin_trap();
        }
    return 0;
}
