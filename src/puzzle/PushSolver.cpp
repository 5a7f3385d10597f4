// The solver: breadth-first over positions, one push per step, the player's position reduced
// to the area it can walk in so that walking costs nothing.
#include "PushSolver.h"

#include <algorithm>
#include <chrono>
#include <deque>

#include "PositionTable.h"

namespace {

// One entry per distinct position found. parent is the index in nodes of the position it was
// pushed from (-1 for the start), and push is the push that led here, so following parents back
// from the goal gives the pushes in reverse.
struct SNode {
    SPuzzleState state;   // player normalised to the smallest reachable cell
    int parent;
    SPush push;
};

}  // namespace

std::string CPushSolver::quickProofOfNoSolution() const
{
    // Runs the quick checks on the puzzle's own start position.
    return quickProofOfNoSolution(puzzle.start);
}

std::string CPushSolver::quickProofOfNoSolution(const SPuzzleState& from) const
{
    const CPushPuzzle& p = puzzle;
    // Without a player cell inside the grid there is nothing to search from.
    if (from.player < 0 || from.player >= p.width * p.height) {
        return "the level has no player start";
    }
    const size_t crates = from.crates.size();
    // Fridges whose bit is set in fullFridges cannot take another crate. For example, 3 fridges
    // with one full leave 2, so 3 crates fail here at once.
    const size_t freeFridges = p.fridges.size() - static_cast<size_t>(__builtin_popcount(from.fullFridges));
    if (crates > freeFridges) {
        return std::to_string(crates) + " crates but only " + std::to_string(freeFridges) +
               " fridges to put them in";
    }
    // A crate on a cell outside the live set cannot be stored even when it is alone in the room,
    // and other crates only make that harder. One such crate therefore proves the level
    // unsolvable.
    const std::vector<uint8_t> live = p.liveCells();
    for (int c : from.crates) {
        if (c < 0 || c >= static_cast<int>(live.size()) || !live[c]) {
            return "the crate at " + p.describe(c) +
                   " can never be pushed into any fridge (walls or fridge sides are in the way)";
        }
    }
    // Empty means no quick proof applied, not that a solution exists.
    return std::string();
}

SSolveResult CPushSolver::solve(const SSolveLimits& limits) const
{
    return solveFrom(puzzle.start, limits);
}

SSolveResult CPushSolver::solveFrom(const SPuzzleState& from, const SSolveLimits& limits) const
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    const CPushPuzzle& p = puzzle;
    SSolveResult result;

    // The quick proofs run first; when one applies, the search never starts and its message
    // becomes the reason.
    result.reason = quickProofOfNoSolution(from);
    if (!result.reason.empty()) {
        result.status = SSolveResult::UNSOLVABLE;
        return result;
    }
    const std::vector<uint8_t> live = p.liveCells();
    const int cells = p.width * p.height;

    // Neighbour of each cell in each direction when no wall stands between, else -1.
    std::vector<int> step(static_cast<size_t>(cells) * 4, -1);
    // The table is filled once per search, so each flood step below is one lookup instead of calls
    // to wallBetween and neighbour.
    for (int c = 0; c < cells; ++c) {
        for (int d = 0; d < 4; ++d) {
            if (!p.wallBetween(c, static_cast<Direction>(d))) {
                step[c * 4 + d] = p.neighbour(c, static_cast<Direction>(d));
            }
        }
    }

    // Scratch space reused for every position: crate occupancy and a stamped flood fill.
    std::vector<uint8_t> crateAt(cells, 0);
    // mark[c] == stamp means the latest flood reached c. Raising stamp clears every mark at once
    // without refilling the vector.
    std::vector<uint32_t> mark(cells, 0);
    uint32_t stamp = 0;
    std::vector<int> todo;
    todo.reserve(cells);
    // The player walks only on floor cells that hold neither a fridge nor a crate, read from the
    // scratch crateAt.
    auto open = [&](int c) { return p.floor[c] && p.fridgeAt[c] < 0 && !crateAt[c]; };
    // Floods from the player; returns the smallest reachable cell. Marks carry `stamp`.
    auto flood = [&](int origin) {
        ++stamp;
        // The smallest reachable cell index stands for the whole area. Two positions with the same
        // crates and the player anywhere in one area therefore compare equal.
        int smallest = origin;
        todo.clear();
        todo.push_back(origin);
        mark[origin] = stamp;
        while (!todo.empty()) {
            const int c = todo.back();
            todo.pop_back();
            smallest = std::min(smallest, c);
            for (int d = 0; d < 4; ++d) {
                const int n = step[c * 4 + d];
                if (n >= 0 && mark[n] != stamp && open(n)) {
                    mark[n] = stamp;
                    todo.push_back(n);
                }
            }
        }
        return smallest;
    };
    // A crate in a 2 by 2 block of crates and walls can never move again.
    auto solid = [&](int c) { return c < 0 || !p.floor[c] || crateAt[c]; };
    auto frozen = [&](int c) {
        static const Direction pairs[4][2] = {
            {DIR_NORTH, DIR_EAST}, {DIR_EAST, DIR_SOUTH}, {DIR_SOUTH, DIR_WEST}, {DIR_WEST, DIR_NORTH}};
        for (const auto& pr : pairs) {
            const int a = p.neighbour(c, pr[0]);
            const int b = p.neighbour(c, pr[1]);
            // The diagonal cell is reached through whichever side neighbour lies in the grid. When
            // both lie outside, it is -1, which counts as solid.
            const int diag = a >= 0 ? p.neighbour(a, pr[1]) : (b >= 0 ? p.neighbour(b, pr[0]) : -1);
            // For the north and east pair: if the north, east and north-east cells are all solid
            // around the crate at c, the crate is in a block that none of its crates can leave.
            if (solid(a) && solid(b) && solid(diag)) {
                return true;
            }
        }
        return false;
    };

    std::vector<SNode> nodes;
    CPositionTable seen;
    // The start goes through the same normalisation as every later position. Without it, its
    // player cell would not match the same position reached again through pushes.
    SPuzzleState first = from;
    for (int c : first.crates) {
        crateAt[c] = 1;
    }
    first.player = flood(first.player);
    // crateAt is set only for the flood and then cleared, because the main loop expects it to be
    // all zero between positions.
    for (int c : first.crates) {
        crateAt[c] = 0;
    }
    nodes.push_back({first, -1, {-1, DIR_NORTH}});
    // Index 0 is registered, so a return to the start position is recognised as already seen.
    seen.insert(first, 0, nodes);

    // The counts of the result, and an estimate of the memory the search holds: the positions,
    // their crate lists and the table of positions seen.
    auto settle = [&]() {
        result.positionsExplored = nodes.size();
        result.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        // Each crate list is counted as its ints plus a fixed 16 bytes, a rough allowance per
        // vector.
        const size_t crateBytes = first.crates.size() * sizeof(int) + 16;
        result.memoryBytes = nodes.capacity() * sizeof(SNode) + nodes.size() * crateBytes +
                             seen.bytes();
    };

    // Solved: every crate stored, and the way to the door still open.
    auto doorReachable = [&](const SPuzzleState& s) { return p.exit < 0 || p.reach(s)[p.exit] != 0; };
    // A position that starts with no crates is already solved when the door can be reached. goal 0
    // then skips the loop.
    int goal = first.crates.empty() && doorReachable(first) ? 0 : -1;
    std::vector<uint8_t> reachable(cells, 0);
    // nodes grows while this loop runs, so it serves as the breadth-first queue. Positions are
    // expanded in the order they were found, which gives the fewest pushes. The loop stops as soon
    // as goal is set.
    for (size_t at = 0; at < nodes.size() && goal < 0; ++at) {
        // Cancellation and the time limit are polled only every 1024 positions, which keeps the
        // clock calls cheap.
        if ((at & 1023) == 0) {
            const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
            if (limits.cancel && limits.cancel->load(std::memory_order_relaxed)) {
                result.status = SSolveResult::GAVE_UP;
                result.reason = "cancelled";
                settle();
                return result;
            }
            if (elapsed > limits.maxSeconds) {
                result.status = SSolveResult::GAVE_UP;
                result.reason = "gave up after " + std::to_string(static_cast<int>(limits.maxSeconds)) +
                                " seconds (" + std::to_string(nodes.size()) + " positions)";
                settle();
                return result;
            }
        }
        // The state is copied because push_back below may reallocate nodes and leave a reference
        // dangling.
        const SPuzzleState state = nodes[at].state;
        for (int c : state.crates) {
            crateAt[c] = 1;
        }
        flood(state.player);
        // here keeps this flood's stamp, because each candidate push below floods again and raises
        // stamp.
        const uint32_t here = stamp;
        for (int c = 0; c < cells; ++c) {
            reachable[c] = mark[c] == here;
        }
        for (int crate : state.crates) {
            for (int d = 0; d < 4 && goal < 0; ++d) {
                const Direction dir = static_cast<Direction>(d);
                // The player must stand on the side of the crate opposite the push, must be able
                // to reach that cell now, and must have no wall between that cell and the crate.
                const int stand = p.neighbour(crate, opposite(dir));
                if (stand < 0 || !reachable[stand] || p.wallBetween(stand, dir)) {
                    continue;
                }
                const PushOutcome outcome = p.pushOutcome(state, crate, dir);
                if (outcome != PUSH_MOVES && outcome != PUSH_FILLS_FRIDGE) {
                    continue;
                }
                const int target = p.neighbour(crate, dir);
                // A crate moved onto a cell that is not live can never reach a fridge, so that
                // branch is cut. A fridge-filling push removes the crate, so its target needs no
                // such check.
                if (outcome == PUSH_MOVES && !live[target]) {
                    continue;
                }
                // Make the push on the scratch occupancy, look at it, and undo it.
                crateAt[crate] = 0;
                if (outcome == PUSH_MOVES) {
                    crateAt[target] = 1;
                }
                // A new 2 by 2 block can only form around the crate just moved, so only that crate
                // is tested.
                const bool dead = outcome == PUSH_MOVES && frozen(target);
                int player = -1;
                if (!dead) {
                    // After the push the player stands on the crate's old cell, so the new area is
                    // flooded from there. A fridge fill has already removed the crate from
                    // crateAt.
                    player = flood(crate);
                }
                if (outcome == PUSH_MOVES) {
                    crateAt[target] = 0;
                }
                // Restoring crateAt brings it back to the node's own position for the remaining
                // pushes of this node.
                crateAt[crate] = 1;
                if (dead) {
                    continue;
                }
                SPuzzleState next = state;
                p.applyPush(next, crate, dir);
                // applyPush leaves the player on the old crate cell; that cell is replaced by the
                // normalised smallest reachable cell.
                next.player = player;
                if (seen.find(next, nodes) >= 0) {
                    continue;
                }
                // The limit is checked only when a new position is about to be kept.
                if (nodes.size() >= limits.maxPositions) {
                    result.status = SSolveResult::GAVE_UP;
                    result.reason = "gave up after " + std::to_string(nodes.size()) +
                                    " positions (memory limit)";
                    settle();
                    return result;
                }
                seen.insert(next, static_cast<int>(nodes.size()), nodes);
                nodes.push_back({next, static_cast<int>(at), {crate, dir}});
                // The goal is tested when a node is created rather than when it is expanded. The
                // push count is still the least, because nodes enter in order of their push count.
                if (next.crates.empty() && doorReachable(next)) {
                    goal = static_cast<int>(nodes.size()) - 1;
                }
            }
        }
        for (int c : state.crates) {
            crateAt[c] = 0;
        }
    }
    settle();
    if (goal < 0) {
        result.status = SSolveResult::UNSOLVABLE;
        result.reason = "no sequence of pushes stores every crate and leaves the way to the door open (" +
                        std::to_string(nodes.size()) + " positions examined)";
        return result;
    }

    // Following parents from the goal up to the start (parent -1) collects the pushes last first,
    // hence the reverse below.
    for (int at = goal; nodes[at].parent >= 0; at = nodes[at].parent) {
        result.pushes.push_back(nodes[at].push);
    }
    std::reverse(result.pushes.begin(), result.pushes.end());

    // Replay with the real player position to spell out the walks between pushes.
    static const char pushLetters[4] = {'N', 'E', 'S', 'W'};
    // The search kept only normalised player cells, so the real walks come from replaying the
    // pushes from the actual starting position.
    SPuzzleState s = from;
    for (const SPush& push : result.pushes) {
        std::string walk;
        // walkPath gives the lower case steps to the cell behind the crate; the upper case letter
        // then records the push itself.
        p.walkPath(s, p.neighbour(push.crateCell, opposite(push.dir)), walk);
        result.moves += walk;
        result.moves.push_back(pushLetters[push.dir]);
        p.applyPush(s, push.crateCell, push.dir);
    }
    result.status = SSolveResult::SOLVED;
    return result;
}
