// The shipped level pack: every level checks, is proved solvable within seconds, and its
// compiled files pass the loader-rule checks and are solvable as compiled.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "CompiledLevel.h"
#include "LevelChecker.h"
#include "LevelCompiler.h"
#include "LevelFixtures.h"
#include "PushSolver.h"
#include "TempDir.h"

namespace {

std::vector<CLevelSource> loadPack()
{
    std::vector<CLevelSource> pack;
    CDiagnostics diag;
    for (const std::string& f : shippedPackFiles()) {
        CLevelSource src;
        EXPECT_TRUE(src.load(f, diag));
        pack.push_back(src);
    }
    std::ostringstream all;
    diag.print(all);
    EXPECT_FALSE(diag.hasErrors()) << all.str();
    return pack;
}

TEST(Pack, EveryLevelChecksAsOneGame)
{
    const std::vector<CLevelSource> pack = loadPack();
    ASSERT_GE(pack.size(), 8u);
    CDiagnostics diag;
    CLevelChecker::checkPack(pack, diag);
    std::ostringstream all;
    diag.print(all);
    EXPECT_EQ(diag.all().size(), 0u) << "no errors and no warnings:\n" << all.str();
}

TEST(Pack, EveryLevelIsSolvableAndHarderThanTheFirst)
{
    const std::vector<CLevelSource> pack = loadPack();
    size_t previousMax = 0;
    for (size_t i = 0; i < pack.size(); ++i) {
        SCOPED_TRACE(pack[i].file);
        const CPushPuzzle puzzle = CPushPuzzle::fromSource(pack[i]);
        SSolveLimits limits;
        limits.maxSeconds = 60;
        const SSolveResult r = CPushSolver(puzzle).solve(limits);
        ASSERT_EQ(r.status, SSolveResult::SOLVED) << r.reason;
        std::cout << "level " << (i + 1) << " \"" << pack[i].title << "\": " << r.pushes.size() << " pushes\n";
        if (i == 0) {
            EXPECT_LE(r.pushes.size(), 3u) << "the first room teaches the push";
            EXPECT_EQ(puzzle.start.crates.size(), 1u);
        } else {
            EXPECT_GT(r.pushes.size(), 2u);
        }
        previousMax = std::max(previousMax, r.pushes.size());
    }
    EXPECT_GE(previousMax, 15u) << "some level needs planning";
}

TEST(Pack, UsesOnlyTexturesTheContentGeneratorMakes)
{
    const std::string generator =
        readTextFile(std::string(COLDCRATES_SOURCE_DIR) + "/tools/contentgen/LevelTextures.cpp");
    ASSERT_FALSE(generator.empty());
    for (const CLevelSource& src : loadPack()) {
        for (const std::string& texture : {src.floorTexture, src.wallTexture, src.doorTexture}) {
            EXPECT_NE(generator.find("\"" + texture + "\""), std::string::npos) << src.file << ": " << texture;
        }
    }
}

TEST(Pack, CompiledFilesPassTheLoaderRulesAndAreSolvableAsCompiled)
{
    const std::vector<CLevelSource> pack = loadPack();
    TempDir dir;
    const std::string maps = dir.path() + "/maps";
    dir.makeFolder("maps");
    CDiagnostics diag;
    ASSERT_TRUE(CLevelCompiler::writePack(CLevelCompiler::compile(pack), maps, diag));
    std::vector<std::string> files;
    for (size_t i = 0; i < pack.size(); ++i) {
        files.push_back(maps + "/" + CLevelCompiler::levelFileName(static_cast<int>(i) + 1));
    }
    CCompiledLevel::checkFiles(files, diag, true);
    std::ostringstream all;
    diag.print(all);
    EXPECT_EQ(diag.all().size(), 0u) << all.str();
}

}  // namespace
