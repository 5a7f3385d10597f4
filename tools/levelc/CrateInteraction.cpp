// Crates alone, crates together: measures taken by solving changed copies of a level.
#include "CrateInteraction.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Where each crate of the solution goes: the directions it is pushed in (a bit each), its
// pushes, and the fridge that takes it. Crates are numbered as in start.crates.
struct SCrateTrack {
    unsigned directions = 0;
    int pushes = 0;
    int fridge = -1;
};

std::vector<SCrateTrack> trackCrates(const CPushPuzzle& p, const SSolveResult& solution)
{
    std::vector<SCrateTrack> tracks(p.start.crates.size());
    std::map<int, int> crateAt;   // cell -> crate number
    for (size_t i = 0; i < p.start.crates.size(); ++i) {
        crateAt[p.start.crates[i]] = static_cast<int>(i);
    }
    for (const SPush& push : solution.pushes) {
        const auto it = crateAt.find(push.crateCell);
        if (it == crateAt.end()) {
            continue;
        }
        SCrateTrack& t = tracks[it->second];
        const int crate = it->second;
        t.directions |= 1u << push.dir;
        ++t.pushes;
        crateAt.erase(it);
        const int target = p.neighbour(push.crateCell, push.dir);
        if (p.fridgeAt[target] >= 0) {
            t.fridge = p.fridgeAt[target];
        } else {
            crateAt[target] = crate;
        }
    }
    return tracks;
}

}  // namespace

std::vector<std::vector<int>> pushesAlone(const CPushPuzzle& puzzle, const SSolveLimits& limits)
{
    const size_t crates = puzzle.start.crates.size();
    const size_t fridges = puzzle.fridges.size();
    std::vector<std::vector<int>> pushes(crates, std::vector<int>(fridges, -1));
    const uint32_t allFridges = fridges >= 32 ? 0xffffffffu : (1u << fridges) - 1u;
    for (size_t i = 0; i < crates; ++i) {
        for (size_t j = 0; j < fridges; ++j) {
            if (puzzle.start.fullFridges & (1u << j)) {
                continue;
            }
            CPushPuzzle alone = puzzle;
            alone.start.crates = {puzzle.start.crates[i]};
            alone.start.fullFridges = allFridges & ~(1u << j);
            alone.exit = -1;
            const SSolveResult r = CPushSolver(alone).solve(limits);
            if (r.status == SSolveResult::SOLVED) {
                pushes[i][j] = static_cast<int>(r.pushes.size());
            }
        }
    }
    return pushes;
}

int bestPairing(const std::vector<std::vector<int>>& pushes)
{
    // Crates one by one, each with a fridge not taken yet; levels have a handful of crates,
    // so trying every pairing with the best-so-far cut is quick enough.
    const size_t crates = pushes.size();
    int best = -1;
    std::vector<char> taken(crates ? pushes[0].size() : 0, 0);
    std::function<void(size_t, int)> pair = [&](size_t i, int total) {
        if (best >= 0 && total >= best) {
            return;
        }
        if (i == crates) {
            best = total;
            return;
        }
        for (size_t j = 0; j < taken.size(); ++j) {
            if (!taken[j] && pushes[i][j] >= 0) {
                taken[j] = 1;
                pair(i + 1, total + pushes[i][j]);
                taken[j] = 0;
            }
        }
    };
    pair(0, 0);
    return best;
}

int interactionOf(const CPushPuzzle& puzzle, const SSolveResult& solution, const SSolveLimits& limits)
{
    const int alone = bestPairing(pushesAlone(puzzle, limits));
    return alone < 0 ? 0 : static_cast<int>(solution.pushes.size()) - alone;
}

std::vector<int> fillerCrates(const CPushPuzzle& puzzle, const SSolveResult& solution, const SSolveLimits& limits)
{
    std::vector<int> filler;
    const std::vector<SCrateTrack> tracks = trackCrates(puzzle, solution);
    for (size_t i = 0; i < tracks.size(); ++i) {
        const SCrateTrack& t = tracks[i];
        if (__builtin_popcount(t.directions) > 1 || t.fridge < 0) {
            continue;
        }
        // The rest of the level without the crate (its fridge no longer free): when that is
        // shorter, the crate is in another's way. Then with the crate standing for good: when
        // that is longer or unsolvable, another crate needs it out of the way.
        const int cell = puzzle.start.crates[i];
        const int restPushes = static_cast<int>(solution.pushes.size()) - t.pushes;
        CPushPuzzle rest = puzzle;
        rest.start.crates.erase(rest.start.crates.begin() + static_cast<long>(i));
        rest.start.fullFridges |= 1u << t.fridge;
        const SSolveResult without = CPushSolver(rest).solve(limits);
        if (without.status != SSolveResult::SOLVED || static_cast<int>(without.pushes.size()) < restPushes) {
            continue;
        }
        rest.floor[cell] = 0;
        const SSolveResult standing = CPushSolver(rest).solve(limits);
        if (standing.status == SSolveResult::SOLVED && static_cast<int>(standing.pushes.size()) <= restPushes) {
            filler.push_back(cell);
        }
    }
    return filler;
}
