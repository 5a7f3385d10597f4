// levelc: compiles, checks and solves Cold Crates levels.
//
//   levelc compile [--out DIR] [--fewest-pushes] SOURCE...   the sources, in this order, as one game
//   levelc check FILE...                     sources (.lvl) as one game, or level files (.s3d)
//   levelc solve [--seconds N] [--positions N] SOURCE...
//   levelc stats [--table GUIDE] SOURCE...     measures and the pack table (AuthorCommands.cpp)
//   levelc generate [--width W] ...            proposed rooms (AuthorCommands.cpp)
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "AuthorCommands.h"
#include "CompiledLevel.h"
#include "Diagnostics.h"
#include "FewestPushesNote.h"
#include "LevelChecker.h"
#include "LevelCompiler.h"
#include "LevelSource.h"
#include "PushPuzzle.h"
#include "PushSolver.h"

namespace {

// Returns 2 for a bad command line, kept apart from 1, which the commands return when levels fail.
int usage()
{
    std::cerr << "usage:\n"
                 "  levelc compile [--out DIR] [--fewest-pushes] SOURCE...   compile the levels, in this order, "
                 "into DIR (default: maps); with --fewest-pushes each level file notes the fewest pushes "
                 "that solve it\n"
                 "  levelc check FILE...                   check level sources (.lvl) as one game, or "
                 "compiled level files (.s3d)\n"
                 "  levelc solve [--seconds N] [--positions N] SOURCE...   prove each level solvable and "
                 "print its shortest solution\n"
                 "  levelc stats [--table GUIDE] SOURCE...   measure each level and print the pack table\n"
                 "  levelc generate [--width W] [--height H] [--crates N] [--seed S]   propose solvable rooms\n";
    return 2;
}

bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// load is evaluated before && ok, so every path is still loaded after a failure and all
// diagnostics are gathered. A source that failed to load is pushed too.
bool loadSources(const std::vector<std::string>& paths, std::vector<CLevelSource>& pack, CDiagnostics& diag)
{
    bool ok = true;
    for (const std::string& path : paths) {
        CLevelSource src;
        ok = src.load(path, diag) && ok;
        pack.push_back(src);
    }
    return ok;
}

// The whole text must parse, the value must be above 0 and below 1e12. For example "10s" fails
// because end stops at 's', and "0" fails the lower bound.
bool positiveNumber(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out > 0.0 && out < 1e12;
}

int compileCommand(const std::vector<std::string>& args)
{
    std::string outDir = "maps";
    bool fewestPushes = false;
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        // A trailing --out with no value falls through to the unknown-option branch, since it
        // starts with '-'.
        if (args[i] == "--out" && i + 1 < args.size()) {
            outDir = args[++i];
        } else if (args[i] == "--fewest-pushes") {
            fewestPushes = true;
        } else if (!args[i].empty() && args[i][0] == '-') {
            std::cerr << "levelc: unknown option " << args[i] << '\n';
            return usage();
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.empty()) {
        return usage();
    }
    CDiagnostics diag;
    std::vector<CLevelSource> pack;
    // The pack is checked only when every source loaded; otherwise the load errors already in diag
    // stop the compile.
    if (loadSources(paths, pack, diag)) {
        CLevelChecker::checkPack(pack, diag);
    }
    if (diag.hasErrors()) {
        diag.print(std::cerr);
        std::cerr << "levelc: nothing written\n";
        return 1;
    }
    std::vector<SCompiledLevel> levels = CLevelCompiler::compile(pack);
    if (fewestPushes) {
        CFewestPushesNote::addNotes(levels, pack, outDir, SSolveLimits());
    }
    const bool written = CLevelCompiler::writePack(levels, outDir, diag);
    // Diagnostics are printed even when writing succeeds, so warnings still show.
    diag.print(std::cerr);
    if (!written) {
        return 1;
    }
    std::cout << "levelc: " << levels.size() << " level" << (levels.size() == 1 ? "" : "s") << " compiled into "
              << outDir << '\n';
    return 0;
}

int checkCommand(const std::vector<std::string>& args)
{
    if (args.empty()) {
        return usage();
    }
    std::vector<std::string> sources;
    std::vector<std::string> compiled;
    for (const std::string& a : args) {
        (endsWith(a, ".s3d") ? compiled : sources).push_back(a);
    }
    CDiagnostics diag;
    if (!sources.empty()) {
        std::vector<CLevelSource> pack;
        if (loadSources(sources, pack, diag)) {
            CLevelChecker::checkPack(pack, diag);
        }
    }
    if (!compiled.empty()) {
        CCompiledLevel::checkFiles(compiled, diag, true);
    }
    diag.print(std::cerr);
    if (diag.hasErrors()) {
        std::cerr << "levelc: " << diag.errorCount() << " error" << (diag.errorCount() == 1 ? "" : "s") << '\n';
        return 1;
    }
    std::cout << "levelc: " << args.size() << " file" << (args.size() == 1 ? "" : "s") << " checked, no errors\n";
    return 0;
}

int solveCommand(const std::vector<std::string>& args)
{
    SSolveLimits limits;
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        double v = 0;
        // An option given as the last argument has no value, so it falls to the unknown-option
        // branch.
        if ((args[i] == "--seconds" || args[i] == "--positions") && i + 1 < args.size()) {
            if (!positiveNumber(args[i + 1].c_str(), v)) {
                std::cerr << "levelc: " << args[i] << " needs a positive number, got \"" << args[i + 1] << "\"\n";
                return 2;
            }
            if (args[i] == "--seconds") {
                limits.maxSeconds = v;
            } else {
                // The cast drops the fraction: "1500.7" gives 1500.
                limits.maxPositions = static_cast<size_t>(v);
            }
            ++i;
        } else if (!args[i].empty() && args[i][0] == '-') {
            std::cerr << "levelc: unknown option " << args[i] << '\n';
            return usage();
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.empty()) {
        return usage();
    }
    // A failing level sets the status to 1 but the loop goes on with the remaining paths. Each
    // path gets its own diag, so errors are printed per file.
    int status = 0;
    for (const std::string& path : paths) {
        CDiagnostics diag;
        CLevelSource src;
        if (src.load(path, diag)) {
            CLevelChecker::checkSource(src, {true, true}, diag);
        }
        if (diag.hasErrors()) {
            diag.print(std::cerr);
            status = 1;
            continue;
        }
        const CPushPuzzle puzzle = CPushPuzzle::fromSource(src);
        const SSolveResult r = CPushSolver(puzzle).solve(limits);
        std::cout << path << ": \"" << src.title << "\": ";
        // UNSOLVABLE and GAVE_UP both make the command fail, but they print different wording.
        // Both print the solver's reason.
        switch (r.status) {
        case SSolveResult::SOLVED:
            std::cout << "solvable in " << r.pushes.size() << " push" << (r.pushes.size() == 1 ? "" : "es")
                      << " (" << r.positionsExplored << " positions, " << r.seconds << " s)\n  moves: " << r.moves
                      << '\n';
            break;
        case SSolveResult::UNSOLVABLE:
            std::cout << "unsolvable: " << r.reason << '\n';
            status = 1;
            break;
        case SSolveResult::GAVE_UP:
            std::cout << "no answer: " << r.reason << '\n';
            status = 1;
            break;
        }
    }
    return status;
}

}  // namespace

// Dispatches on the first argument and hands the rest to the command. stats and generate come from
// AuthorCommands.
int main(int argc, char** argv)
{
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "compile") {
        return compileCommand(args);
    }
    if (command == "check") {
        return checkCommand(args);
    }
    if (command == "solve") {
        return solveCommand(args);
    }
    if (command == "stats") {
        return statsCommand(args);
    }
    if (command == "generate") {
        return generateCommand(args);
    }
    std::cerr << "levelc: unknown command \"" << command << "\"\n";
    return usage();
}
