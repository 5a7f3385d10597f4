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

TEST(CommandLine, BadUsageExitsWithTwoAndSaysHow)
{
    for (const char* args : {"", "frobnicate", "solve", "solve --seconds many x.lvl", "compile --bogus x.lvl"}) {
        SCOPED_TRACE(args);
        const SRun run = levelc(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_FALSE(run.output.empty());
    }
}

}  // namespace
