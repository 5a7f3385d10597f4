// levelc stats and levelc generate.
#include "AuthorCommands.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Diagnostics.h"
#include "LevelChecker.h"
#include "LevelGenerator.h"
#include "LevelSource.h"
#include "LevelStats.h"

namespace {

// A whole number in [lo, hi] from an option's value; a message on stderr when it is not.
bool optionNumber(const std::string& option, const std::string& text, double lo, double hi, double& out)
{
    char* end = nullptr;
    // The whole text must be consumed, so "12x" fails. The range test is written negated so NaN is
    // also rejected.
    out = std::strtod(text.c_str(), &end);
    if (text.empty() || end == text.c_str() || *end != '\0' || !(out >= lo && out <= hi)) {
        std::cerr << "levelc: " << option << " needs a number from " << lo << " to " << hi << ", got \"" << text
                  << "\"\n";
        return false;
    }
    return true;
}

int statsUsage()
{
    // Usage errors exit with 2, the same status as a bad option value.
    std::cerr << "usage: levelc stats [--seconds N] [--positions N] [--table GUIDE] SOURCE...\n"
                 "  measures each level from its shortest solution and prints the pack table;\n"
                 "  --table writes the table into GUIDE between its pack-table marker lines\n";
    return 2;
}

int generateUsage()
{
    std::cerr << "usage: levelc generate [--width W] [--height H] [--crates N] [--seed S] [--tries N] [--keep N] "
                 "[--positions N] [--from SOURCE]\n"
                 "  proposes solvable rooms of W by H cells (outer walls included) with N crates, best first;\n"
                 "  --from climbs from the room of an existing level instead of random rooms\n";
    return 2;
}

// Replaces a file whole: written next to it, then renamed over it.
bool replaceFile(const std::string& path, const std::string& text)
{
    // The temporary file sits in the same folder as the target. The inner scope closes the stream
    // before the rename, and on any failure it is removed, leaving the target as it was.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int statsCommand(const std::vector<std::string>& args)
{
    SSolveLimits limits;
    // Defaults that --seconds and --positions override.
    limits.maxSeconds = 120;
    limits.maxPositions = 10000000;
    std::string guide;
    std::vector<std::string> paths;
    // An option with a value consumes the next argument. An option given last without a value
    // falls through to the unknown-option branch: a final "--table" is reported as unknown.
    // Options and paths may be mixed.
    for (size_t i = 0; i < args.size(); ++i) {
        double v = 0;
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--seconds" && hasValue) {
            if (!optionNumber(args[i], args[i + 1], 0.001, 1e6, v)) {
                return 2;
            }
            limits.maxSeconds = v;
            ++i;
        } else if (args[i] == "--positions" && hasValue) {
            if (!optionNumber(args[i], args[i + 1], 1, 1e9, v)) {
                return 2;
            }
            limits.maxPositions = static_cast<size_t>(v);
            ++i;
        } else if (args[i] == "--table" && hasValue) {
            guide = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            std::cerr << "levelc: unknown option " << args[i] << '\n';
            return statsUsage();
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.empty()) {
        return statsUsage();
    }

    std::string guideText;
    // The guide is checked before any level is measured, so a missing or marker-less guide fails
    // at once. The trial replacement runs on a copy, so guideText keeps the file's text for the
    // real replacement.
    if (!guide.empty()) {
        std::ifstream in(guide, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        guideText = text.str();
        std::string unchanged = guideText;
        if (!in || !replacePackTable(unchanged, "")) {
            std::cerr << "levelc: " << guide << ": no pack table to replace (it needs the line \"" << PACK_TABLE_BEGIN
                      << "\" and later the line \"" << PACK_TABLE_END << "\"); nothing written\n";
            return 1;
        }
    }

    // One failing level sets status 1, but the loop goes on so every level is reported.
    int status = 0;
    std::vector<SLevelStats> levels;
    for (const std::string& path : paths) {
        CDiagnostics diag;
        CLevelSource src;
        if (src.load(path, diag)) {
            CLevelChecker::checkSource(src, {true, true}, diag);
        }
        if (diag.hasErrors()) {
            // Only the errors: a level measured alone is both first and last of its game, and
            // the warnings that brings (a door leading nowhere) say nothing about the level.
            for (const SDiagnostic& d : diag.all()) {
                if (d.error) {
                    std::cerr << d.file << ':' << d.line << ": error: " << d.message << '\n';
                }
            }
            status = 1;
            continue;
        }
        // Only levels that passed the checks are measured and reach the table.
        const SLevelStats s = measureLevel(src, limits);
        levels.push_back(s);
        std::cerr << path << ": ";
        if (s.solved()) {
            std::cerr << s.pushes << " pushes, interaction " << s.interaction << ", " << s.positions
                      << " positions, difficulty " << s.difficulty;
            if (s.fillerCrates > 0) {
                std::cerr << "; " << s.fillerCrates << " filler crate(s): pushed straight in, in nobody's way";
            }
            std::cerr << '\n';
        } else {
            std::cerr << (s.status == SSolveResult::UNSOLVABLE ? "unsolvable: " : "no answer: ") << s.reason << '\n';
            status = 1;
        }
    }
    // The table is printed even when some level failed; the guide is written only when all were
    // measured.
    const std::string table = packTable(levels);
    std::cout << table;
    if (!guide.empty()) {
        if (status != 0) {
            std::cerr << "levelc: not every level was measured; " << guide << " left as it was\n";
            return status;
        }
        // The table goes into the original text, which then replaces the guide whole.
        if (!replacePackTable(guideText, table) || !replaceFile(guide, guideText)) {
            std::cerr << "levelc: cannot write the pack table into " << guide << '\n';
            return 1;
        }
        std::cerr << "levelc: pack table of " << levels.size() << " levels written into " << guide << '\n';
    }
    return status;
}

int generateCommand(const std::vector<std::string>& args)
{
    SGenerateOptions options;
    // Tighter limits than stats, since each try runs its own solve.
    options.limits.maxSeconds = 10;
    options.limits.maxPositions = 200000;
    // Every option takes a value, so arguments are consumed in pairs.
    for (size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) {
            std::cerr << "levelc: " << args[i] << " needs a value\n";
            return generateUsage();
        }
        const std::string& option = args[i];
        const std::string& value = args[++i];
        double v = 0;
        bool ok = true;
        if (option == "--width") {
            // The assignment inside the condition is nonzero because every lower bound here is at
            // least 1, so it never turns ok false.
            ok = optionNumber(option, value, 5, CLevelSource::MAX_SIDE, v) && (options.width = static_cast<int>(v));
        } else if (option == "--height") {
            ok = optionNumber(option, value, 5, CLevelSource::MAX_SIDE, v) && (options.height = static_cast<int>(v));
        } else if (option == "--crates") {
            ok = optionNumber(option, value, 1, 8, v) && (options.crates = static_cast<int>(v));
        } else if (option == "--seed") {
            // The seed is assigned apart from the check because 0 is a valid seed, and assigning
            // it inside the condition would make the && false.
            ok = optionNumber(option, value, 0, 4294967295.0, v);
            options.seed = static_cast<uint32_t>(v);
        } else if (option == "--tries") {
            ok = optionNumber(option, value, 1, 100000, v) && (options.tries = static_cast<int>(v));
        } else if (option == "--keep") {
            ok = optionNumber(option, value, 1, 100, v) && (options.keep = static_cast<int>(v));
        } else if (option == "--positions") {
            ok = optionNumber(option, value, 1, 1e8, v);
            options.limits.maxPositions = static_cast<size_t>(v);
        } else if (option == "--from") {
            CDiagnostics diag;
            CLevelSource src;
            ok = src.load(value, diag) && !diag.hasErrors();
            if (!ok) {
                std::cerr << "levelc: cannot read the room to start from, " << value << '\n';
            }
            // The loaded room sets the rows and size, overriding an earlier --width or --height;
            // one given after --from still overrides it.
            options.start = src.rows;
            options.width = src.width();
            options.height = src.height();
        } else {
            std::cerr << "levelc: unknown option " << option << '\n';
            return generateUsage();
        }
        if (!ok) {
            return 2;
        }
    }
    // The interior excludes the outer walls and needs 4 cells per crate plus 4: a 7 by 7 room has
    // 25, enough for 5 crates (24) but not 6 (28).
    if ((options.width - 2) * (options.height - 2) < 4 * options.crates + 4) {
        std::cerr << "levelc: a room of " << options.width << " by " << options.height << " has no space for "
                  << options.crates << " crates and their fridges\n";
        return 2;
    }
    // Candidates come back best first, as the usage text says.
    const std::vector<SCandidate> found = CLevelGenerator(options).generate();
    if (found.empty()) {
        std::cerr << "levelc: no solvable room found; try more --tries or another --seed\n";
        return 1;
    }
    for (size_t i = 0; i < found.size(); ++i) {
        const SLevelStats& s = found[i].stats;
        // Each candidate is a comment line starting with ";", numbered from 1, followed by its
        // level text.
        std::cout << "; candidate " << i + 1 << " (seed " << options.seed << "): " << s.crates << " crates, "
                  << s.pushes << " pushes, " << s.turningCrates << " turning crates, interaction "
                  << s.interaction << ", " << s.positions << " positions, space " << s.positionSpace
                  << ", difficulty " << s.difficulty << "\n"
                  << CLevelGenerator::levelText(found[i].source) << '\n';
    }
    return 0;
}
