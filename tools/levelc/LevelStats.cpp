// Measuring a level from the solver's shortest solution.
#include "LevelStats.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "CrateInteraction.h"
#include "PositionSpace.h"
#include "PushPuzzle.h"

const char* const PACK_TABLE_BEGIN = "<!-- pack table: written by `levelc stats --table`, do not edit by hand -->";
const char* const PACK_TABLE_END = "<!-- end of pack table -->";
const char* const PACK_TABLE_HEAD =
    "| level | title | crates | pushes | walks | walk length | positions | floor | turning crates | interaction | "
    "position space | lost positions | difficulty |\n"
    "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";

int difficultyOf(size_t positions, int pushes, int turningCrates)
{
    const double search = 10.0 * std::log10(static_cast<double>(std::max<size_t>(positions, 1)));
    return static_cast<int>(std::lround(search + pushes / 2.0 + 5.0 * turningCrates));
}

SLevelStats measureSolution(const CLevelSource& src, const SSolveResult& solution, const SSolveLimits& limits)
{
    const CPushPuzzle puzzle = CPushPuzzle::fromSource(src);
    SLevelStats stats;
    stats.file = src.file;
    stats.title = src.title;
    stats.status = solution.status;
    stats.reason = solution.reason;
    stats.crates = static_cast<int>(puzzle.start.crates.size());
    stats.positions = solution.positionsExplored;
    for (size_t c = 0; c < puzzle.floor.size(); ++c) {
        stats.floorCells += puzzle.floor[c] && !puzzle.barred[c] && puzzle.fridgeAt[c] < 0;
    }
    if (!stats.solved()) {
        return stats;
    }
    stats.pushes = static_cast<int>(solution.pushes.size());

    // Follow every crate by where it stands; note the directions it is pushed in.
    std::map<int, int> crateAt;            // cell -> crate number
    std::vector<unsigned> directions;      // crate number -> bit per direction pushed
    for (int c : puzzle.start.crates) {
        crateAt[c] = static_cast<int>(directions.size());
        directions.push_back(0);
    }
    SPuzzleState state = puzzle.start;
    for (const SPush& push : solution.pushes) {
        const int stand = puzzle.neighbour(push.crateCell, opposite(push.dir));
        std::string walk;
        puzzle.walkPath(state, stand, walk);
        stats.walks += !walk.empty();
        stats.walkLength += static_cast<int>(walk.size());
        const auto it = crateAt.find(push.crateCell);
        if (it != crateAt.end()) {
            const int crate = it->second;
            directions[crate] |= 1u << push.dir;
            crateAt.erase(it);
            const int target = puzzle.neighbour(push.crateCell, push.dir);
            if (puzzle.fridgeAt[target] < 0) {
                crateAt[target] = crate;
            }
        }
        puzzle.applyPush(state, push.crateCell, push.dir);
    }
    for (unsigned d : directions) {
        stats.turningCrates += __builtin_popcount(d) > 1;
    }
    stats.difficulty = difficultyOf(stats.positions, stats.pushes, stats.turningCrates);
    stats.interaction = interactionOf(puzzle, solution, limits);
    stats.fillerCrates = static_cast<int>(fillerCrates(puzzle, solution, limits).size());
    const SPositionSpace space = explorePositionSpace(puzzle, limits.maxPositions);
    stats.positionSpace = space.complete ? static_cast<long long>(space.positions) : -1;
    stats.lostPercent = space.lostPercent();
    return stats;
}

SLevelStats measureLevel(const CLevelSource& src, const SSolveLimits& limits)
{
    const CPushPuzzle puzzle = CPushPuzzle::fromSource(src);
    return measureSolution(src, CPushSolver(puzzle).solve(limits), limits);
}

std::string packTableRow(int number, const SLevelStats& s)
{
    std::ostringstream out;
    out << "| " << number << " | " << s.title << " | " << s.crates << " | ";
    if (s.solved()) {
        out << s.pushes << " | " << s.walks << " | " << s.walkLength << " | " << s.positions << " | " << s.floorCells
            << " | " << s.turningCrates << " | " << s.interaction << " | ";
        if (s.positionSpace >= 0) {
            out << s.positionSpace << " | " << s.lostPercent << "%";
        } else {
            out << "too many | ?";
        }
        out << " | " << s.difficulty << " |\n";
    } else {
        out << "no solution | | | " << s.positions << " | " << s.floorCells << " | | | | | |\n";
    }
    return out.str();
}

std::string packTable(const std::vector<SLevelStats>& levels)
{
    std::string table = PACK_TABLE_HEAD;
    for (size_t i = 0; i < levels.size(); ++i) {
        table += packTableRow(static_cast<int>(i) + 1, levels[i]);
    }
    return table;
}

namespace {

// Where the table goes: just after the begin line and up to the end line.
bool tableSpan(const std::string& text, size_t& from, size_t& to)
{
    const size_t begin = text.find(PACK_TABLE_BEGIN);
    if (begin == std::string::npos) {
        return false;
    }
    from = text.find('\n', begin);
    to = text.find(PACK_TABLE_END, begin);
    if (from == std::string::npos || to == std::string::npos || to < from) {
        return false;
    }
    ++from;
    return true;
}

}  // namespace

bool replacePackTable(std::string& text, const std::string& table)
{
    size_t from = 0, to = 0;
    if (!tableSpan(text, from, to)) {
        return false;
    }
    text.replace(from, to - from, table);
    return true;
}

std::string packTableIn(const std::string& text)
{
    size_t from = 0, to = 0;
    return tableSpan(text, from, to) ? text.substr(from, to - from) : std::string();
}
