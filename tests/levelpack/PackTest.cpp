// The shipped level pack: every level checks, is proved solvable with the measures that the
// pack table in the level guide gives, needs more than straight pushes, and the pack keeps
// the rules of its curve. The proofs run in slices so that ctest spreads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>

#include "CompiledLevel.h"
#include "LevelChecker.h"
#include "LevelCompiler.h"
#include "LevelFixtures.h"
#include "LevelStats.h"
#include "PushSolver.h"
#include "TempDir.h"

namespace {

const int PROOF_SLICES = 6;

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

std::string guideText()
{
    return readTextFile(std::string(COLDCRATES_SOURCE_DIR) + "/content/levels/README.md");
}

// The rows of the pack table in the guide, one string per level as levelc stats writes it.
std::vector<std::string> tableRows()
{
    const std::string table = packTableIn(guideText());
    std::vector<std::string> rows;
    if (table.compare(0, std::string(PACK_TABLE_HEAD).size(), PACK_TABLE_HEAD) != 0) {
        return rows;
    }
    std::istringstream lines(table.substr(std::string(PACK_TABLE_HEAD).size()));
    std::string line;
    while (std::getline(lines, line)) {
        rows.push_back(line + "\n");
    }
    return rows;
}

// One row's cells, trimmed.
std::vector<std::string> cellsOf(const std::string& row)
{
    std::vector<std::string> cells;
    std::istringstream in(row);
    std::string cell;
    std::getline(in, cell, '|');   // before the first bar
    while (std::getline(in, cell, '|')) {
        const size_t b = cell.find_first_not_of(' ');
        const size_t e = cell.find_last_not_of(" \n");
        cells.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
    }
    return cells;
}

struct SRow {
    std::string title;
    int crates, pushes, interaction;
    double space;   // positions a player can reach; 0 when the table says there are too many
    int difficulty;
};

// The table as numbers; the slices below prove that every row is the solver's measure.
std::vector<SRow> tableNumbers()
{
    std::vector<SRow> out;
    for (const std::string& row : tableRows()) {
        const std::vector<std::string> c = cellsOf(row);
        if (c.size() < 13) {
            ADD_FAILURE() << "short row: " << row;
            continue;
        }
        out.push_back({c[1], std::atoi(c[2].c_str()), std::atoi(c[3].c_str()), std::atoi(c[9].c_str()),
                       std::atof(c[10].c_str()), std::atoi(c[12].c_str())});
    }
    return out;
}

TEST(Pack, EveryLevelChecksAsOneGame)
{
    const std::vector<CLevelSource> pack = loadPack();
    ASSERT_GE(pack.size(), 36u);
    CDiagnostics diag;
    CLevelChecker::checkPack(pack, diag);
    std::ostringstream all;
    diag.print(all);
    EXPECT_EQ(diag.all().size(), 0u) << "no errors and no warnings:\n" << all.str();
}

class PackSlice : public ::testing::TestWithParam<int> {};

// Each level is proved solvable within seconds; its row in the guide's table is what the
// solver measures now; some crate of it needs pushes in two directions and no crate is
// filler; and the compiled file, read by the loader's rules, is solved by the same moves.
TEST_P(PackSlice, EachLevelIsProvedAndMeasuredAsTheTableSays)
{
    const std::vector<CLevelSource> pack = loadPack();
    const std::vector<std::string> rows = tableRows();
    const SPackSlice slice = packSlice(GetParam(), PROOF_SLICES, pack.size());

    TempDir dir;
    dir.makeFolder("maps");
    CDiagnostics diag;
    ASSERT_TRUE(CLevelCompiler::writePack(CLevelCompiler::compile(pack), dir.file("maps"), diag));
    std::vector<CCompiledLevel> compiled(pack.size());
    CCompiledLevel::SWorld world;
    for (size_t i = 0; i < pack.size(); ++i) {
        ASSERT_TRUE(compiled[i].read(dir.file("maps") + "/" + CLevelCompiler::levelFileName(static_cast<int>(i) + 1),
                                     diag));
        ASSERT_TRUE(compiled[i].addToWorld(world, diag));
    }

    for (size_t i = slice.first; i < slice.end; ++i) {
        SCOPED_TRACE(pack[i].file);
        const CPushPuzzle puzzle = CPushPuzzle::fromSource(pack[i]);
        SSolveLimits limits;
        limits.maxSeconds = 60;
        const SSolveResult r = CPushSolver(puzzle).solve(limits);
        ASSERT_EQ(r.status, SSolveResult::SOLVED) << r.reason;
        const SLevelStats stats = measureSolution(pack[i], r, limits);
        std::cout << packTableRow(static_cast<int>(i) + 1, stats);
        ASSERT_LT(i, rows.size()) << "the pack table has no row for this level";
        EXPECT_EQ(rows[i], packTableRow(static_cast<int>(i) + 1, stats))
            << "the pack table is out of date: run levelc stats --table content/levels/README.md content/levels/*.lvl";
        EXPECT_GE(stats.turningCrates, 1) << "every crate goes straight to its fridge";
        EXPECT_EQ(stats.fillerCrates, 0) << "a crate goes straight into its fridge and is in nobody's way";

        CPushPuzzle asCompiled;
        ASSERT_TRUE(compiled[i].toPuzzle(world, asCompiled, diag));
        EXPECT_TRUE(replays(asCompiled, r.moves)) << "the compiled level is not solved by " << r.moves;
    }
    std::ostringstream all;
    diag.print(all);
    EXPECT_FALSE(diag.hasErrors()) << all.str();
}

INSTANTIATE_TEST_SUITE_P(Slices, PackSlice, ::testing::Range(0, PROOF_SLICES));

TEST(Pack, TheGuidesTableHasOneRowPerLevelInOrder)
{
    const std::vector<CLevelSource> pack = loadPack();
    const std::vector<SRow> rows = tableNumbers();
    ASSERT_EQ(rows.size(), pack.size()) << "run levelc stats --table content/levels/README.md content/levels/*.lvl";
    for (size_t i = 0; i < pack.size(); ++i) {
        EXPECT_EQ(rows[i].title, pack[i].title) << "row " << i + 1;
        EXPECT_EQ(rows[i].crates, static_cast<int>(CPushPuzzle::fromSource(pack[i]).start.crates.size()));
    }
}

// The curve, read from the table (whose rows the slices above prove): it starts with four
// rooms of a single crate, the first of few pushes, no level falls below 85% of the hardest before it, each third of the
// pack is harder on average than the one before, and the hardest level comes in the last
// quarter. Enough levels are long and enough are crowded.
TEST(Pack, TheDifficultyRisesWithOnlySmallDips)
{
    const std::vector<SRow> rows = tableNumbers();
    ASSERT_GE(rows.size(), 36u);
    EXPECT_EQ(rows[0].crates, 1) << "the first room teaches the push";
    EXPECT_LE(rows[0].pushes, 4);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(rows[i].crates, 1) << "level " << i + 1 << ": the first four rooms teach with a single crate";
    }
    int hardest = 0;
    size_t hardestAt = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].difficulty * 100, hardest * 85)
            << "level " << i + 1 << " \"" << rows[i].title << "\" (difficulty " << rows[i].difficulty
            << ") dips too far below an earlier level of difficulty " << hardest;
        if (rows[i].difficulty > hardest) {
            hardest = rows[i].difficulty;
            hardestAt = i;
        }
    }
    EXPECT_GE(hardestAt * 4, rows.size() * 3) << "the hardest level is level " << hardestAt + 1;
    double thirds[3] = {0, 0, 0};
    int counts[3] = {0, 0, 0};
    for (size_t i = 0; i < rows.size(); ++i) {
        thirds[i * 3 / rows.size()] += rows[i].difficulty;
        ++counts[i * 3 / rows.size()];
    }
    EXPECT_LT(thirds[0] / counts[0], thirds[1] / counts[1]);
    EXPECT_LT(thirds[1] / counts[1], thirds[2] / counts[2]);

    const auto longOnes = std::count_if(rows.begin(), rows.end(), [](const SRow& r) { return r.pushes >= 30; });
    const auto crowded = std::count_if(rows.begin(), rows.end(), [](const SRow& r) { return r.crates >= 4; });
    EXPECT_GE(longOnes, 8) << "levels of 30 pushes or more";
    EXPECT_GE(crowded, 4) << "levels of four crates or more";
}

// A second view of the curve that does not rest on the difficulty formula: the number of
// positions a player can reach. No level's space falls below a tenth of the largest before
// it, each third of the pack has a larger space on average (in powers of ten) than the third
// before, and the largest space is in the last third.
TEST(Pack, ThePositionSpaceGrowsAlongThePack)
{
    const std::vector<SRow> rows = tableNumbers();
    ASSERT_GE(rows.size(), 36u);
    double largest = 0;
    size_t largestAt = 0;
    double thirds[3] = {0, 0, 0};
    int counts[3] = {0, 0, 0};
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_GT(rows[i].space, 0) << "level " << i + 1 << ": the table gives no position space";
        EXPECT_GE(rows[i].space * 10, largest) << "level " << i + 1 << " \"" << rows[i].title << "\" has "
                                               << rows[i].space << " positions, an earlier level " << largest;
        if (rows[i].space > largest) {
            largest = rows[i].space;
            largestAt = i;
        }
        thirds[i * 3 / rows.size()] += std::log10(rows[i].space);
        ++counts[i * 3 / rows.size()];
    }
    EXPECT_LT(thirds[0] / counts[0], thirds[1] / counts[1]);
    EXPECT_LT(thirds[1] / counts[1], thirds[2] / counts[2]);
    EXPECT_GE(largestAt * 3, rows.size() * 2) << "the largest position space is level " << largestAt + 1;
}

// Crates that get in each other's way: past the first eight levels, at least half the levels
// need two pushes or more beyond what each crate would need alone.
TEST(Pack, HalfTheLaterLevelsMakeTheCratesInteract)
{
    const std::vector<SRow> rows = tableNumbers();
    ASSERT_GE(rows.size(), 36u);
    size_t later = 0, interacting = 0;
    for (size_t i = 8; i < rows.size(); ++i) {
        ++later;
        interacting += rows[i].interaction >= 2;
    }
    EXPECT_GE(interacting * 2, later) << interacting << " of the " << later << " levels from level 9 on";
}

TEST(Pack, UsesEveryFridgeOrientationVariesTheRoomsAndNamesEachLevel)
{
    const std::vector<CLevelSource> pack = loadPack();
    std::set<Direction> sides;
    std::set<std::string> titles;
    for (size_t i = 0; i < pack.size(); ++i) {
        SCOPED_TRACE(pack[i].file);
        for (const SFridge& f : CPushPuzzle::fromSource(pack[i]).fridges) {
            sides.insert(f.open);
        }
        EXPECT_FALSE(pack[i].title.empty());
        EXPECT_TRUE(titles.insert(pack[i].title).second) << "a second level called \"" << pack[i].title << "\"";
        if (i > 0) {
            EXPECT_NE(pack[i].floorTexture, pack[i - 1].floorTexture) << "the same floor as the level before";
            EXPECT_NE(pack[i].wallTexture, pack[i - 1].wallTexture) << "the same walls as the level before";
        }
    }
    EXPECT_EQ(sides.size(), 4u) << "fridges open to every side somewhere in the pack";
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

TEST(Pack, CompiledFilesPassTheLoaderRules)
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
    // Solving them is left to the slices above, which replay each level's solution on its
    // compiled file.
    CCompiledLevel::checkFiles(files, diag, false);
    std::ostringstream all;
    diag.print(all);
    EXPECT_EQ(diag.all().size(), 0u) << all.str();
}

}  // namespace
