// The compiled level files: quads laid out as the game's floor, wall and collision code
// need them, crates and fridges placed so that the game's push test takes a crate into its
// fridge, levels joined by doors and corridors, files written safely.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sys/stat.h>

#include "CompiledLevel.h"
#include "LevelChecker.h"
#include "LevelCompiler.h"
#include "LevelFixtures.h"
#include "TempDir.h"

namespace {

struct SVec {
    float x, y, z;
};

SVec corner(const SLevelRecord& r, int k)
{
    return {r.v[3 * k], r.v[3 * k + 1], r.v[3 * k + 2]};
}

// Normal of a quad as the game computes it: (c1 - c0) x (c2 - c0), normalised.
SVec quadNormal(const SLevelRecord& r)
{
    const SVec a = corner(r, 0), b = corner(r, 1), c = corner(r, 2);
    const SVec u{b.x - a.x, b.y - a.y, b.z - a.z};
    const SVec v{c.x - a.x, c.y - a.y, c.z - a.z};
    SVec n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return {n.x / len, n.y / len, n.z / len};
}

CCompiledLevel compileOne(const std::string& grid, const std::string& header = "title: Test\n")
{
    std::vector<SCompiledLevel> out = CLevelCompiler::compile({sourceFromGrid(grid, header)});
    CCompiledLevel level;
    CDiagnostics diag;
    EXPECT_TRUE(level.parse(out.at(0).text, "compiled.s3d", diag));
    return level;
}

bool onFloor(const CCompiledLevel& level, float x, float z)
{
    for (const SLevelRecord& f : level.floors) {
        const float x0 = std::min(f.v[0], f.v[6]), x1 = std::max(f.v[0], f.v[6]);
        const float z0 = std::min(f.v[2], f.v[8]), z1 = std::max(f.v[2], f.v[8]);
        if (x > x0 && x < x1 && z > z0 && z < z1) {
            return true;
        }
    }
    return false;
}

const char* room =
    "########\n"
    "#..#...#\n"
    "#.@$.<.#\n"
    "#*.....#\n"
    "##.#####\n"
    " #.#\n"
    " ###\n";

TEST(Compiler, FloorsFaceUpWithTheirZExtentFromCorner0ToCorner1)
{
    const CCompiledLevel level = compileOne(room);
    ASSERT_FALSE(level.floors.empty());
    int cells = 0;
    for (const SLevelRecord& f : level.floors) {
        const SVec n = quadNormal(f);
        EXPECT_NEAR(n.y, 1.0f, 1e-6f) << "line " << f.line;
        EXPECT_EQ(corner(f, 0).x, corner(f, 1).x) << "corner 1 follows corner 0 along z";
        EXPECT_NE(corner(f, 0).z, corner(f, 1).z);
        EXPECT_EQ(corner(f, 0).z, corner(f, 3).z) << "corner 3 follows corner 0 along x";
        cells += static_cast<int>(std::fabs((corner(f, 2).x - corner(f, 0).x) * (corner(f, 2).z - corner(f, 0).z)));
    }
    EXPECT_EQ(cells, 19) << "every floor cell covered once";
    CDiagnostics diag;
    level.checkGeometry(diag);
    EXPECT_FALSE(diag.hasErrors());
}

TEST(Compiler, WallsStandOnTheAxesAndFaceIntoTheRoom)
{
    const CCompiledLevel level = compileOne(room);
    ASSERT_FALSE(level.walls.empty());
    for (const SLevelRecord& w : level.walls) {
        SCOPED_TRACE("line " + std::to_string(w.line));
        const SVec a = corner(w, 0), b = corner(w, 1);
        EXPECT_TRUE(a.x == b.x || a.z == b.z) << "the collision code needs constant x or constant z";
        EXPECT_EQ(corner(w, 2).y - corner(w, 1).y, 2.0f) << "corner 2 above corner 1";
        EXPECT_EQ(corner(w, 3).x, a.x);
        const SVec n = quadNormal(w);
        EXPECT_NEAR(n.y, 0.0f, 1e-6f);
        // Half a cell in front of the wall's middle is floor; half a cell behind is not.
        const float mx = (a.x + b.x) / 2, mz = (a.z + b.z) / 2;
        EXPECT_TRUE(onFloor(level, mx + 0.5f * n.x, mz + 0.5f * n.z));
        EXPECT_FALSE(onFloor(level, mx - 0.5f * n.x, mz - 0.5f * n.z));
    }
    // Merged: the north wall of the three cells east of the pillar is one quad of length 3.
    bool merged = false;
    for (const SLevelRecord& w : level.walls) {
        merged = merged || (corner(w, 0).z == 1 && corner(w, 1).z == 1 && std::fabs(corner(w, 0).x - corner(w, 1).x) == 3);
    }
    EXPECT_TRUE(merged);
    CDiagnostics diag;
    CCompiledLevel::SWorld world;
    level.addToWorld(world, diag);
    level.checkClosed(world, diag);
    EXPECT_FALSE(diag.hasErrors());
}

struct SFridgeCase {
    const char* name;
    const char* grid;     // crate '$' one push away from the fridge, player behind it
    float stepX, stepZ;   // the push, as the game's step direction
    float angle;          // the angle the game needs for that push to enter
};

const SFridgeCase fridgeCases[] = {
    {"open south, pushed north", "#####\n#.v.#\n#.$.#\n#.@.#\n#####\n", 0, -1, 0},
    {"open east, pushed west", "#####\n#>$@#\n#...#\n#####\n", -1, 0, 90},
    {"open north, pushed south", "#####\n#.@.#\n#.$.#\n#.^.#\n#####\n", 0, 1, 180},
    {"open west, pushed east", "#####\n#@$<#\n#...#\n#####\n", 1, 0, 270},
};

TEST(Compiler, APushedCrateArrivesInsideItsFridgeByTheGamesTolerances)
{
    for (const SFridgeCase& c : fridgeCases) {
        SCOPED_TRACE(c.name);
        const CCompiledLevel level = compileOne(c.grid);
        ASSERT_EQ(level.boxes.size(), 1u);
        ASSERT_EQ(level.fridges.size(), 1u);
        const SLevelRecord& box = level.boxes[0];
        const SLevelRecord& fridge = level.fridges[0];
        // The game: crate centre = corner + (0.5, 0.6, 0.5); destination one unit along the push.
        const float tx = box.v[0] + 0.5f + c.stepX, ty = box.v[1] + 0.6f, tz = box.v[2] + 0.5f + c.stepZ;
        EXPECT_LE(std::fabs(fridge.v[0] - tx), 0.1f);
        EXPECT_LE(std::fabs(fridge.v[2] - tz), 0.1f);
        EXPECT_GE(fridge.v[1], ty - 0.5f);
        EXPECT_LE(fridge.v[1], ty + 1.5f);
        EXPECT_EQ(fridge.v[3], c.angle);
        // The crate rises 0.5 and drops 0.1 on its way in: it rests on the fridge's inner floor.
        EXPECT_NEAR(box.v[1] + 0.4f, fridge.v[1] - 0.39f, 1e-5f);
        // The crate stands on the floor, at a cell corner.
        EXPECT_EQ(box.v[1], 0.0f);
        EXPECT_EQ(box.v[0], std::floor(box.v[0]));
    }
}

TEST(Compiler, OnlyTheFirstLevelHasThePlayerStartAtEyeHeightLookingNearlyLevelAlongTheFacing)
{
    const std::vector<CLevelSource> pack = {
        sourceFromGrid("#####\n#@$<#\n#*..#\n##D##\n", "title: One\nfacing: east\n"),
        sourceFromGrid("##E##\n#.$<#\n#*..#\n#####\n", "title: Two\n")};
    const std::vector<SCompiledLevel> out = CLevelCompiler::compile(pack);
    ASSERT_EQ(out.size(), 2u);
    CCompiledLevel first, second;
    CDiagnostics diag;
    ASSERT_TRUE(first.parse(out[0].text, "level01.s3d", diag));
    ASSERT_TRUE(second.parse(out[1].text, "level02.s3d", diag));
    ASSERT_TRUE(first.hasPlayer);
    EXPECT_FALSE(second.hasPlayer);
    // Three units ahead and 0.6 down: about 11 degrees below level.
    const float expected[9] = {1.5f, 1.1f, 1.5f, 4.5f, 1.1f - 0.6f, 1.5f, 0, 1, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(first.player[i], expected[i]) << i;
    }
    ASSERT_TRUE(second.hasStart);
    EXPECT_EQ(first.doors.size(), 1u);
    EXPECT_TRUE(second.doors.empty());
}

TEST(Compiler, JoinsEachDoorToTheNextEntranceByAClosedCorridor)
{
    // The second level is wider and its entrance off-centre: it is shifted so that the
    // entrance lines up with the door.
    const std::vector<CLevelSource> pack = {
        sourceFromGrid("#####\n#@$<#\n#*..#\n###D#\n", "title: One\n"),
        sourceFromGrid("#E######\n#......#\n#.$.<..#\n#*.....#\n########\n", "title: Two\n")};
    const std::vector<SCompiledLevel> out = CLevelCompiler::compile(pack);
    ASSERT_EQ(out.size(), 2u);
    // Door at column 3, row 3 of level 1; entrance at column 1 of level 2.
    EXPECT_EQ(out[1].originX, out[0].originX + 3 - 1);
    EXPECT_GE(out[1].originZ, out[0].originZ + 4 + CLevelCompiler::CORRIDOR_CELLS);

    CCompiledLevel one, two;
    CDiagnostics diag;
    ASSERT_TRUE(one.parse(out[0].text, "level01.s3d", diag));
    ASSERT_TRUE(two.parse(out[1].text, "level02.s3d", diag));
    // The door closes the nook's south side, swings away from the room, and has the game's
    // orientation 0 (the leaf along +x from the hinge).
    ASSERT_EQ(one.doors.size(), 1u);
    EXPECT_EQ(one.doors[0].v[0], 3.0f);
    EXPECT_EQ(one.doors[0].v[2], 4.0f);
    EXPECT_EQ(one.doors[0].v[3], 0.0f);
    EXPECT_LT(one.doors[0].v[4], 0.0f);
    // Walking from the door straight south reaches the entrance over floor all the way.
    for (float z = 3.5f; z < static_cast<float>(out[1].originZ) + 0.5f; z += 1.0f) {
        EXPECT_TRUE(onFloor(one, 3.5f, z) || onFloor(two, 3.5f, z)) << z;
    }
    EXPECT_TRUE(onFloor(two, 3.5f, static_cast<float>(out[1].originZ) + 0.5f)) << "the entrance cell";
    // Together the files leave no floor edge without a wall; alone, the corridor is open.
    CCompiledLevel::SWorld world;
    one.addToWorld(world, diag);
    two.addToWorld(world, diag);
    one.checkClosed(world, diag);
    two.checkClosed(world, diag);
    EXPECT_FALSE(diag.hasErrors());
    CCompiledLevel::SWorld alone;
    CDiagnostics aloneDiag;
    one.addToWorld(alone, aloneDiag);
    one.checkClosed(alone, aloneDiag);
    EXPECT_TRUE(aloneDiag.mentions("no wall on its south side"));
}

TEST(Compiler, WritesThePackAndRemovesLevelFilesLeftFromALongerOne)
{
    TempDir dir;
    const std::string maps = dir.path() + "/maps";
    ASSERT_EQ(mkdir(maps.c_str(), 0755), 0);
    for (int n : {2, 3, 4}) {
        std::ofstream(maps + "/" + CLevelCompiler::levelFileName(n)) << "floor:0:0\n";
    }
    std::ofstream(maps + "/level06.s3d") << "not part of the run\n";
    const std::vector<SCompiledLevel> out =
        CLevelCompiler::compile({sourceFromGrid("#####\n#@$<#\n#*..#\n#####\n")});
    CDiagnostics diag;
    ASSERT_TRUE(CLevelCompiler::writePack(out, maps, diag));
    EXPECT_EQ(readTextFile(maps + "/level01.s3d"), out[0].text);
    struct stat st;
    EXPECT_NE(stat((maps + "/level02.s3d").c_str(), &st), 0) << "the game would load it as level 2";
    EXPECT_NE(stat((maps + "/level04.s3d").c_str(), &st), 0);
    EXPECT_NE(stat((maps + "/level01.s3d.tmp").c_str(), &st), 0) << "no temporary file left";

    CDiagnostics missing;
    EXPECT_FALSE(CLevelCompiler::writePack(out, dir.path() + "/nowhere", missing));
    EXPECT_TRUE(missing.mentions("does not exist"));
}

struct SBadCompiled {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

const SBadCompiled badCompiled[] = {
    {"unknown keyword", "// level\ndoors:0:1\n1 0 1 0 90\n", 2, "unknown section keyword \"doors\""},
    {"header without count", "floor:tiles.bmp\n", 1, "needs keyword:texture:count"},
    {"count not a number", "box:0:x\n", 1, "has no record count"},
    {"short record", "box:0:1\n1 0\n", 2, "record has 2 of 3 numbers"},
    {"word in a record", "box:0:1\n1 zero 3\n", 2, "\"zero\" is not a number"},
    {"tab separator", "box:0:1\n1\t0 3\n", 2, "a tab is not a separator"},
    {"file ends early", "box:0:3\n1 0 1\n\n// two more?\n", 1, "the file ends after 1 of 3 \"box\" records announced"},
    {"line too long", "box:0:1\n1 0 1                                                                                                   \n",
     2, "longer than 97"},
    {"comment of two characters at the end", "box:0:0\n//", 2, "header \"//\" needs keyword:texture:count"},
    {"floor facing down", "floor:0:1\n0 0 0 1 0 0 1 0 1 0 0 1\n", 2, "floor quad is not laid out"},
    {"oblique wall", "wall:0:1\n0 0 0 1 0 1 1 2 1 0 2 0\n", 2, "must stand upright along the x or z axis"},
    {"fridge at an odd angle", "fridge:0:1\n0.5 0.79 0.5 45\n", 2, "fridge angle must be"},
};

TEST(CompiledLevel, ReportsWhatTheGamesLoaderWouldMisreadWithTheLine)
{
    for (const SBadCompiled& c : badCompiled) {
        SCOPED_TRACE(c.name);
        CCompiledLevel level;
        CDiagnostics diag;
        if (level.parse(c.text, "bad.s3d", diag)) {
            level.checkGeometry(diag);
        }
        ASSERT_TRUE(diag.hasErrors());
        bool found = false;
        for (const SDiagnostic& d : diag.all()) {
            if (d.message.find(c.message) != std::string::npos) {
                found = true;
                EXPECT_EQ(d.line, c.line) << d.message;
            }
        }
        std::ostringstream all;
        diag.print(all);
        EXPECT_TRUE(found) << all.str();
    }
}

TEST(CompiledLevel, ReadsSkippedLinesAsTheLoaderDoes)
{
    CCompiledLevel level;
    CDiagnostics diag;
    ASSERT_TRUE(level.parse("// comment\n"
                            "\n"
                            " box:0:5 starts with a space, so it is skipped\n"
                            "//\n"
                            "box:0:2\n"
                            "// between records\n"
                            "1 0 1 extra words are ignored\n"
                            "\n"
                            "2 0 1\n"
                            "player:0:7\n"
                            "1.5 1.1 1.5 1.5 1.1 4.5 0 1 0\n",
                            "ok.s3d", diag));
    ASSERT_EQ(level.boxes.size(), 2u);
    EXPECT_EQ(level.boxes[1].line, 9);
    EXPECT_TRUE(level.hasPlayer) << "the player section reads one record whatever its count";
}

TEST(CompiledLevel, SolvesTheCompiledGeometryAndFindsItsFaults)
{
    const std::vector<SCompiledLevel> out =
        CLevelCompiler::compile({sourceFromGrid("######\n#@...#\n#.$.<#\n#*...#\n######\n")});
    TempDir dir;
    const std::string good = dir.path() + "/level01.s3d";
    std::ofstream(good) << out[0].text;
    CDiagnostics diag;
    CCompiledLevel::checkFiles({good}, diag, true);
    std::ostringstream all;
    diag.print(all);
    EXPECT_FALSE(diag.hasErrors()) << all.str();

    // Turn the fridge to face the wall behind it.
    std::string text = out[0].text;
    const size_t at = text.find(" 270\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 5, " 90\n");
    const std::string bad = dir.path() + "/level02.s3d";
    std::ofstream(bad) << text;
    CDiagnostics badDiag;
    CCompiledLevel::checkFiles({bad}, badDiag, true);
    EXPECT_TRUE(badDiag.mentions("faces a wall"));
}

}  // namespace
