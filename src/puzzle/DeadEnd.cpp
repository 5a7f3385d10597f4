// Finding crates that can never be stored: dead cells, frozen crates, too few fridges.
#include "DeadEnd.h"

#include <algorithm>

#include "FridgeMatching.h"
#include "LiveCells.h"
#include "PushSolver.h"

namespace {

class CFreezeTest {
public:
    CFreezeTest(const CPushPuzzle& p, const SPuzzleState& s, const std::vector<uint8_t>& live)
        : p(p), s(s), live(live) {}

    // A crate is frozen when it can be pushed along neither axis; a neighbouring crate counts
    // as an obstacle only when it is frozen itself (with the crates already asked about
    // counted as walls).
    bool frozen(int c, std::vector<int>& asking) const {
        if (asking.size() > 64) return false;
        asking.push_back(c);
        const bool result = blockedAlong(c, DIR_NORTH, asking) && blockedAlong(c, DIR_EAST, asking);
        asking.pop_back();
        return result;
    }

private:
    const CPushPuzzle& p;
    const SPuzzleState& s;
    const std::vector<uint8_t>& live;

    bool crateObstacle(int t, std::vector<int>& asking) const {
        if (!p.hasCrate(s, t)) return false;
        if (std::find(asking.begin(), asking.end(), t) != asking.end()) return true;
        return frozen(t, asking);
    }

    // May the crate on c move one cell towards d (ignoring where the player stands)?
    bool canEnter(int c, Direction d, std::vector<int>& asking) const {
        const int t = p.neighbour(c, d);
        if (t < 0 || p.wallBetween(c, d) || !p.floor[t]) return false;
        const int f = p.fridgeAt[t];
        if (f >= 0) return !(s.fullFridges & (1u << f)) && p.fridges[f].open == opposite(d);
        if (p.barred[t] || !live[t]) return false;
        return !crateObstacle(t, asking);
    }

    // May the player stand on the side of c towards d?
    bool canStand(int c, Direction d, std::vector<int>& asking) const {
        const int t = p.neighbour(c, d);
        if (t < 0 || p.wallBetween(c, d) || !p.floor[t] || p.fridgeAt[t] >= 0) return false;
        return !crateObstacle(t, asking);
    }

    // Blocked along the axis of d: no push towards d nor towards its opposite.
    bool blockedAlong(int c, Direction d, std::vector<int>& asking) const {
        const Direction back = opposite(d);
        if (canEnter(c, d, asking) && canStand(c, back, asking)) return false;
        if (canEnter(c, back, asking) && canStand(c, d, asking)) return false;
        return true;
    }
};

}  // namespace

namespace {

// Limits of the search for one crate alone with the player: its positions are few (cells
// times the player's areas), so these are only a guard.
const double LONE_CRATE_SECONDS = 0.05;
const size_t LONE_CRATE_POSITIONS = 20000;

bool validPlayer(const CPushPuzzle& p, int player) {
    return player >= 0 && player < static_cast<int>(p.floor.size()) && p.floor[player];
}

// The crates of s that cannot be stored even with every other loose crate taken away (the
// player can never get behind them the right way): fewer crates only make the room freer.
std::vector<int> cratesTheyCannotStoreAlone(const CPushPuzzle& p, const SPuzzleState& s) {
    std::vector<int> lost;
    if (!validPlayer(p, s.player)) return lost;
    SSolveLimits limits;
    limits.maxSeconds = LONE_CRATE_SECONDS;
    limits.maxPositions = LONE_CRATE_POSITIONS;
    const CPushSolver solver(p);
    for (int c : s.crates) {
        SPuzzleState alone = s;
        alone.crates = {c};
        if (solver.solveFrom(alone, limits).status == SSolveResult::UNSOLVABLE) lost.push_back(c);
    }
    return lost;
}

}  // namespace

std::vector<int> lostCrates(const CPushPuzzle& puzzle, const SPuzzleState& s) {
    // Cells from which an empty fridge can be reached; full fridges stay obstacles, and
    // doorways the player cannot come back to are wall.
    std::vector<int> emptyFridges;
    for (size_t i = 0; i < puzzle.fridges.size(); ++i) {
        if (!(s.fullFridges & (1u << i))) emptyFridges.push_back(static_cast<int>(i));
    }
    const std::vector<uint8_t> stand = pushStandCells(puzzle, s);
    const std::vector<uint8_t> live = liveCellsToward(puzzle, stand, emptyFridges);

    std::vector<int> lost;
    CFreezeTest freeze(puzzle, s, live);
    for (int c : s.crates) {
        std::vector<int> asking;
        if (c < 0 || c >= static_cast<int>(live.size()) || !live[c] || freeze.frozen(c, asking))
            lost.push_back(c);
    }
    if (!lost.empty()) return lost;
    // Crates beyond the number of empty fridges can never all be stored.
    if (s.crates.size() > emptyFridges.size()) return s.crates;
    lost = cratesWithoutFridge(puzzle, s, stand);
    if (!lost.empty()) return lost;
    return cratesTheyCannotStoreAlone(puzzle, s);
}

bool isDeadEnd(const CPushPuzzle& puzzle, const SPuzzleState& s) { return !lostCrates(puzzle, s).empty(); }
