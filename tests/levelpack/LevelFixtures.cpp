// Helpers shared by the level-pack tests.
#include "LevelFixtures.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

CLevelSource sourceFromGrid(const std::string& grid, const std::string& header)
{
    CLevelSource src;
    CDiagnostics diag;
    const bool ok = src.parse(header + "map:\n" + grid, "fixture.lvl", diag);
    std::ostringstream messages;
    diag.print(messages);
    EXPECT_TRUE(ok) << messages.str();
    return src;
}

CPushPuzzle puzzleFromGrid(const std::string& grid)
{
    return CPushPuzzle::fromSource(sourceFromGrid(grid));
}

// Opens in binary mode so the text comes back byte for byte; a path that cannot be opened yields
// an empty string.
std::string readTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// readdir returns names in no set order, so the list is sorted before it is returned; a missing
// folder gives an empty list, and a file named just ".lvl" is skipped by the size test.
std::vector<std::string> shippedPackFiles()
{
    const std::string folder = std::string(COLDCRATES_SOURCE_DIR) + "/content/levels";
    std::vector<std::string> files;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lvl") == 0) {
                files.push_back(folder + "/" + name);
            }
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Walks copy the start state and move only the player; a push needs a crate on the next cell and
// an outcome that either moves it or fills a fridge. Success means the crate list is empty after
// the last move.
bool replays(const CPushPuzzle& p, const std::string& moves)
{
    SPuzzleState s = p.start;
    for (char m : moves) {
        const char lower = static_cast<char>(tolower(m));
        const Direction d = lower == 'n' ? DIR_NORTH : lower == 'e' ? DIR_EAST : lower == 's' ? DIR_SOUTH : DIR_WEST;
        const int next = p.neighbour(s.player, d);
        if (next < 0 || p.wallBetween(s.player, d)) {
            return false;
        }
        // A character equal to its lower case is a walk; an upper-case one is a push.
        if (m == lower) {
            if (!p.walkable(s, next)) {
                return false;
            }
            s.player = next;
        } else {
            const PushOutcome o = p.pushOutcome(s, next, d);
            if (!p.hasCrate(s, next) || (o != PUSH_MOVES && o != PUSH_FILLS_FRIDGE)) {
                return false;
            }
            p.applyPush(s, next, d);
        }
    }
    return s.crates.empty();
}

// Integer division spreads the remainder over the slices, and each slice ends where the next
// begins. For example, 10 levels in 3 groups give [0,3), [3,6) and [6,10).
SPackSlice packSlice(int group, int groups, size_t levels)
{
    const size_t g = static_cast<size_t>(group);
    const size_t n = static_cast<size_t>(groups);
    return {g * levels / n, (g + 1) * levels / n};
}
