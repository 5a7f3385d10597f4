// The levelc command as an author uses it: exit status, answers on standard output, errors
// with file and line on standard error.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#include "LevelFixtures.h"
#include "TempDir.h"

namespace {

struct SRun {
    int status;
    std::string output;   // standard output and standard error together
};

SRun levelc(const std::string& arguments)
{
    const std::string command = std::string(LEVELC_COMMAND) + " " + arguments + " 2>&1";
    SRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) {
        run.output += buffer;
    }
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(CommandLine, SolvePrintsTheShortestSolutionOrWhyThereIsNone)
{
    TempDir dir;
    dir.write("good.lvl", "title: Good\nmap:\n######\n#@$.<#\n#*...#\n######\n");
    dir.write("stuck.lvl", "title: Stuck\nmap:\n######\n#$..@#\n#*..<#\n######\n");
    const SRun good = levelc("solve " + dir.file("good.lvl"));
    EXPECT_EQ(good.status, 0);
    EXPECT_NE(good.output.find("\"Good\": solvable in 2 pushes"), std::string::npos) << good.output;
    EXPECT_NE(good.output.find("moves: EE"), std::string::npos) << good.output;

    const SRun stuck = levelc("solve " + dir.file("stuck.lvl"));
    EXPECT_EQ(stuck.status, 1);
    EXPECT_NE(stuck.output.find("unsolvable: the crate at column 2, row 2"), std::string::npos) << stuck.output;

    const SRun limited = levelc("solve --positions 1 " + dir.file("good.lvl"));
    EXPECT_EQ(limited.status, 1);
    EXPECT_NE(limited.output.find("no answer: gave up after 1 positions"), std::string::npos) << limited.output;
}

TEST(CommandLine, CheckAndCompileReportErrorsWithFileAndLineAndWriteNothing)
{
    TempDir dir;
    dir.makeFolder("maps");
    dir.write("open.lvl", "title: Open\nmap:\n#####\n#@$<.\n#####\n");
    const SRun check = levelc("check " + dir.file("open.lvl"));
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find(dir.file("open.lvl") + ":4: error: the room is open"), std::string::npos)
        << check.output;

    const SRun compile = levelc("compile --out " + dir.file("maps") + " " + dir.file("open.lvl"));
    EXPECT_EQ(compile.status, 1);
    EXPECT_NE(compile.output.find("nothing written"), std::string::npos);
    EXPECT_TRUE(readTextFile(dir.file("maps/level01.s3d")).empty());

    dir.write("ok.lvl", "title: Fine\nmap:\n#####\n#@$<#\n#*..#\n#####\n");
    const SRun ok = levelc("compile --out " + dir.file("maps") + " " + dir.file("ok.lvl"));
    EXPECT_EQ(ok.status, 0) << ok.output;
    const SRun compiledCheck = levelc("check " + dir.file("maps/level01.s3d"));
    EXPECT_EQ(compiledCheck.status, 0) << compiledCheck.output;
}

// With --fewest-pushes every compiled level notes the fewest pushes that solve it, after its
// start line; the file still passes the checker, and a second compile of the same level
// leaves the file as it is.
TEST(CommandLine, CompileNotesTheFewestPushes)
{
    TempDir dir;
    dir.makeFolder("maps");
    dir.write("good.lvl", "title: Good\nmap:\n######\n#@$.<#\n#*...#\n######\n");
    const SRun compile = levelc("compile --fewest-pushes --out " + dir.file("maps") + " " + dir.file("good.lvl"));
    ASSERT_EQ(compile.status, 0) << compile.output;
    const std::string text = readTextFile(dir.file("maps/level01.s3d"));
    const size_t start = text.find("// start ");
    const size_t note = text.find("// fewest pushes 2\n");
    ASSERT_NE(note, std::string::npos) << text;
    EXPECT_LT(start, note);
    EXPECT_EQ(levelc("check " + dir.file("maps/level01.s3d")).status, 0);

    // Unchanged: the note is taken over, not searched again (a note the solver would not give
    // shows that).
    std::string marked = text;
    marked.replace(note, std::string("// fewest pushes 2").size(), "// fewest pushes 7");
    dir.write("maps/level01.s3d", marked);
    ASSERT_EQ(levelc("compile --fewest-pushes --out " + dir.file("maps") + " " + dir.file("good.lvl")).status, 0);
    EXPECT_EQ(readTextFile(dir.file("maps/level01.s3d")), marked);
    // Without the option no note is written.
    ASSERT_EQ(levelc("compile --out " + dir.file("maps") + " " + dir.file("good.lvl")).status, 0);
    EXPECT_EQ(readTextFile(dir.file("maps/level01.s3d")).find("// fewest pushes"), std::string::npos);
}

TEST(CommandLine, BadUsageExitsWithTwoAndSaysHow)
{
    for (const char* args : {"", "frobnicate", "solve", "solve --seconds many x.lvl", "compile --bogus x.lvl"}) {
        SCOPED_TRACE(args);
        const SRun run = levelc(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_FALSE(run.output.empty());
    }
}

TEST(CommandLine, StatsPrintsThePackTableAndWritesItIntoTheGuideOnlyWhenAllIsMeasured)
{
    TempDir dir;
    dir.write("a.lvl", "title: Alpha\nmap:\n######\n#@$.<#\n#*...#\n######\n");
    dir.write("stuck.lvl", "title: Stuck\nmap:\n######\n#$..@#\n#*..<#\n######\n");
    const std::string guide = "# Guide\n<!-- pack table: written by `levelc stats --table`, do not edit by hand -->\n"
                              "| old |\n<!-- end of pack table -->\nafter\n";
    dir.write("guide.md", guide);
    dir.write("plain.md", "# no markers\n");

    const SRun table = levelc("stats --table " + dir.file("guide.md") + " " + dir.file("a.lvl"));
    EXPECT_EQ(table.status, 0) << table.output;
    EXPECT_NE(table.output.find("| 1 | Alpha | 1 | 2 | 0 | 0 |"), std::string::npos) << table.output;
    const std::string written = readTextFile(dir.file("guide.md"));
    EXPECT_NE(written.find("| 1 | Alpha | 1 | 2 | 0 | 0 |"), std::string::npos) << written;
    EXPECT_EQ(written.find("| old |"), std::string::npos) << written;
    EXPECT_NE(written.find("-->\nafter\n"), std::string::npos) << written;

    // An unsolvable level is reported, and the guide keeps its old table.
    dir.write("guide.md", guide);
    const SRun stuck = levelc("stats --table " + dir.file("guide.md") + " " + dir.file("a.lvl") + " " +
                              dir.file("stuck.lvl"));
    EXPECT_EQ(stuck.status, 1);
    EXPECT_NE(stuck.output.find("unsolvable"), std::string::npos) << stuck.output;
    EXPECT_EQ(readTextFile(dir.file("guide.md")), guide);

    const SRun noMarkers = levelc("stats --table " + dir.file("plain.md") + " " + dir.file("a.lvl"));
    EXPECT_EQ(noMarkers.status, 1);
    EXPECT_NE(noMarkers.output.find("no pack table to replace"), std::string::npos) << noMarkers.output;
    EXPECT_EQ(readTextFile(dir.file("plain.md")), "# no markers\n");
}

TEST(CommandLine, GenerateProposesRoomsOrSaysWhyNot)
{
    const SRun run = levelc("generate --width 8 --height 8 --crates 2 --seed 5 --tries 40 --keep 1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("; candidate 1 (seed 5): 2 crates, "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("map:\n"), std::string::npos) << run.output;

    for (const char* bad : {"generate --crates 0", "generate --width 3", "generate --seed", "generate --colour red",
                            "generate --width 6 --height 6 --crates 8"}) {
        SCOPED_TRACE(bad);
        const SRun r = levelc(bad);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_FALSE(r.output.empty());
    }
}

}  // namespace
