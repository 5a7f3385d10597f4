// Helpers shared by the level-pack tests.
#include "LevelFixtures.h"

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
