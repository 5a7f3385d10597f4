// Helpers shared by the level-pack tests.
#include "LevelFixtures.h"

#include <algorithm>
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

std::string readTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
