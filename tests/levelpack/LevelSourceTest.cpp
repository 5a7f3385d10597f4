// Reading level sources and checking them: every mistake an author can make is reported
// with its file and line, and the compiler is never handed a level it would misbuild.
#include <gtest/gtest.h>

#include <sstream>

#include "LevelChecker.h"
#include "LevelFixtures.h"
#include "LevelSource.h"

namespace {

TEST(LevelSource, ReadsHeaderAndGrid)
{
    CLevelSource src;
    CDiagnostics diag;
    ASSERT_TRUE(src.parse("; a comment\n"
                          "title: Cellar\n"
                          "floor: tiles.tga\n"
                          "wall: bricks.bmp\n"
                          "door: oak.bmp\n"
                          "light: 3.5\n"
                          "height: 2.5\n"
                          "facing: west\n"
                          "map:\n"
                          "\n"
                          "#####\n"
                          "#@$<#   \n"
                          "###\n"
                          "\n",
                          "cellar.lvl", diag));
    EXPECT_EQ(src.title, "Cellar");
    EXPECT_EQ(src.floorTexture, "tiles.tga");
    EXPECT_EQ(src.wallTexture, "bricks.bmp");
    EXPECT_EQ(src.doorTexture, "oak.bmp");
    EXPECT_FLOAT_EQ(src.lightStrength, 3.5f);
    EXPECT_FLOAT_EQ(src.wallHeight, 2.5f);
    EXPECT_EQ(src.facing, DIR_WEST);
    ASSERT_EQ(src.height(), 3);
    EXPECT_EQ(src.width(), 5);
    EXPECT_EQ(src.rows[2], "###  ") << "short rows are padded with void";
    EXPECT_EQ(src.lineOfRow(1), 12);
}

// Each case is one faulty source, with the line and a fragment of the message its first diagnostic
// must carry.
struct SBadSource {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

// Three different texture mistakes share one message. The empty map is reported on the "map:" line
// itself, and a tab is named by its escaped code rather than printed raw.
const SBadSource badSources[] = {
    {"unknown key", "title: x\nceiling: 3\nmap:\n###\n", 2, "unknown header key \"ceiling\""},
    {"key without colon", "title x\nmap:\n###\n", 1, "expected 'key: value'"},
    {"texture with a folder", "wall: ../secret.bmp\nmap:\n###\n", 1, "not a plain .bmp or .tga"},
    {"texture of another type", "floor: tiles.png\nmap:\n###\n", 1, "not a plain .bmp or .tga"},
    {"texture with a colon", "floor: a:b.bmp\nmap:\n###\n", 1, "not a plain .bmp or .tga"},
    {"light not a number", "light: bright\nmap:\n###\n", 1, "light strength must be a number"},
    {"wall lower than the door", "height: 1.5\nmap:\n###\n", 1, "height must be a number from 2"},
    {"facing up", "facing: up\nmap:\n###\n", 1, "facing must be north"},
    {"key twice", "title: a\ntitle: b\nmap:\n###\n", 2, "given twice"},
    {"no map", "title: a\n", 1, "no \"map:\" line"},
    {"empty map", "title: a\nmap:\n\n\n", 2, "grid after \"map:\" is empty"},
    {"unknown grid character", "title: a\nmap:\n#####\n#@x<#\n", 4, "unknown grid character 'x' in column 3"},
    {"tab in the grid", "title: a\nmap:\n#\t#\n", 3, "unknown grid character '\\x9'"},
};

// Only the front diagnostic is examined: parse must fail, and that first report must name the
// file, the expected line and the message fragment.
TEST(LevelSource, ReportsHeaderAndGridMistakesWithTheirLine)
{
    for (const SBadSource& c : badSources) {
        SCOPED_TRACE(c.name);
        CLevelSource src;
        CDiagnostics diag;
        EXPECT_FALSE(src.parse(c.text, "bad.lvl", diag));
        ASSERT_TRUE(diag.hasErrors());
        const SDiagnostic& d = diag.all().front();
        EXPECT_EQ(d.file, "bad.lvl");
        EXPECT_EQ(d.line, c.line);
        EXPECT_NE(d.message.find(c.message), std::string::npos) << d.message;
    }
}

// MAX_SIDE + 1 rows of one cell each exceed the limit in height alone, so the width plays no part.
TEST(LevelSource, RefusesAGridLargerThanTheToolsHandle)
{
    std::string text = "map:\n";
    for (int r = 0; r < CLevelSource::MAX_SIDE + 1; ++r) {
        text += "#\n";
    }
    CLevelSource src;
    CDiagnostics diag;
    EXPECT_FALSE(src.parse(text, "huge.lvl", diag));
    EXPECT_TRUE(diag.mentions("larger than"));
}

// An unopenable path must come back as a false result with a "cannot open" diagnostic.
TEST(LevelSource, AMissingFileIsAnErrorNotACrash)
{
    CLevelSource src;
    CDiagnostics diag;
    EXPECT_FALSE(src.load("/nonexistent/level.lvl", diag));
    EXPECT_TRUE(diag.mentions("cannot open"));
}

// first and last give the level's place in the pack, which decides whether a start, an entrance or
// a door is required.
struct SCheckCase {
    const char* name;
    const char* grid;
    bool first;
    bool last;
    const char* message;   // expected error, or nullptr for none
    int row;               // grid row (0-based) the error points at, or -1 for the "map:" line
};

// A space inside the room counts as nothing beyond the floor, and a fridge facing another fridge
// is treated as facing a wall. A crate in the entrance's column is accepted when a wall stands
// between them.
const SCheckCase checkCases[] = {
    {"closed room", "#######\n#@$.<#\n#*...#\n######\n", true, true, nullptr, 0},
    {"open to the east", "#####\n#@$<.\n#####\n", true, true, "nothing on its east side", 1},
    {"open to the void inside", "#####\n#@$<#\n#. *#\n#####\n", true, true, "nothing on its east side", 2},
    {"fridge faces a wall", "######\n#@$.>#\n######\n", true, true, "faces a wall", 1},
    {"fridge faces a fridge", "######\n#@$><#\n#....#\n######\n", true, true, "faces a wall", 1},
    {"crate without fridge", "######\n#@$$<#\n######\n", true, true, "2 crates but only 1 fridges", -1},
    {"first level without start", "#####\n#.$<#\n#####\n", true, true, "needs a player start", -1},
    {"two starts", "######\n#@@$<#\n######\n", true, true, "more than one player start", 1},
    {"later level with a start", "##E##\n#@$<#\n#####\n", false, true, "only the first level", 1},
    {"later level without entrance", "#####\n#.$<#\n#####\n", false, true, "needs an entrance 'E'", -1},
    {"level before another without door", "#####\n#@$<#\n#####\n", true, false, "needs a door 'D'", -1},
    {"door not in a south wall", "#####\n#@$<D\n#####\n", true, true, "the door at column 5 needs floor", 1},
    {"door without walls beside it", "#####\n#@$<#\n#.D.#\n#####\n", true, true, "needs a wall '#' to its", 2},
    {"door with a room below", "######\n#@$<.#\n###D##\n#....#\n######\n", true, true,
     "must be the last cell of its column", 2},
    {"entrance in the south wall", "#####\n#.$<#\n##E##\n", false, true, "the entrance at column 3 needs floor",
     2},
    // Walking in from the corridor, the player would push this crate before seeing the room.
    {"crate straight ahead of the entrance", "###E###\n#..*..#\n#..$..#\n#>....#\n#######\n", false, true,
     "stands straight ahead of the entrance", 2},
    {"crate behind a wall below the entrance", "###E###\n#.....#\n#.###.#\n#..$..#\n#>....#\n#######\n", false,
     true, nullptr, 0},
    {"crate beside the entrance's column", "###E###\n#.....#\n#...$.#\n#>....#\n#######\n", false, true, nullptr,
     0},
};

// A case without a message passes only if there are no errors, though warnings may remain.
// Otherwise at least one error must contain the fragment, and each matching error must point at
// lineOfRow(row), or at mapLine when row is -1.
TEST(LevelChecker, ReportsWhatTheCompilerCannotBuild)
{
    for (const SCheckCase& c : checkCases) {
        SCOPED_TRACE(c.name);
        const CLevelSource src = sourceFromGrid(c.grid);
        CDiagnostics diag;
        CLevelChecker::checkSource(src, {c.first, c.last}, diag);
        std::ostringstream all;
        diag.print(all);
        if (!c.message) {
            EXPECT_FALSE(diag.hasErrors()) << all.str();
            continue;
        }
        bool found = false;
        for (const SDiagnostic& d : diag.all()) {
            if (d.error && d.message.find(c.message) != std::string::npos) {
                found = true;
                EXPECT_EQ(d.line, c.row < 0 ? src.mapLine : src.lineOfRow(c.row)) << d.message;
            }
        }
        EXPECT_TRUE(found) << all.str();
    }
}

// The first level has a start and a door, the middle one an entrance and a door, and the last only
// an entrance. Replacing the middle level with a room lacking both must report both as missing.
TEST(LevelChecker, APackNeedsAStartFirstAndDoorsAndEntrancesBetween)
{
    std::vector<CLevelSource> pack = {sourceFromGrid("#####\n#@$<#\n##D##\n"),
                                      sourceFromGrid("#E###\n#.$<#\n##D##\n"),
                                      sourceFromGrid("#E###\n#.$<#\n#####\n")};
    CDiagnostics ok;
    CLevelChecker::checkPack(pack, ok);
    EXPECT_FALSE(ok.hasErrors());

    pack[1] = sourceFromGrid("#####\n#.$<#\n#####\n");
    CDiagnostics broken;
    CLevelChecker::checkPack(pack, broken);
    EXPECT_TRUE(broken.mentions("needs an entrance"));
    EXPECT_TRUE(broken.mentions("needs a door"));
}

}  // namespace
