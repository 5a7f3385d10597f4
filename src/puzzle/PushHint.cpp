// Turning a shortest solution into the next push and the walk to it.
#include "PushHint.h"

bool walkCells(const CPushPuzzle& puzzle, const SPuzzleState& s, int target, std::vector<int>& cells,
               std::string& letters)
{
    cells.clear();
    // A target of -1 is rejected before walkPath is called.
    if (target < 0 || !puzzle.walkPath(s, target, letters)) {
        return false;
    }
    int at = s.player;
    for (char letter : letters) {
        // Any letter other than n, e or s is read as west; walkPath only writes the letters nesw.
        const Direction d = letter == 'n' ? DIR_NORTH : letter == 'e' ? DIR_EAST : letter == 's' ? DIR_SOUTH : DIR_WEST;
        at = puzzle.neighbour(at, d);
        // cells leaves out the player's own cell and ends at target; it is empty when the player
        // already stands there.
        cells.push_back(at);
    }
    return true;
}

SPushHint hintFromSolution(const CPushPuzzle& puzzle, const SPuzzleState& from, const SSolveResult& solution)
{
    SPushHint hint;
    // Only UNSOLVABLE means dead. Other statuses that are not SOLVED keep HINT_UNKNOWN.
    if (solution.status == SSolveResult::UNSOLVABLE) {
        hint.status = SPushHint::HINT_DEAD;
        return hint;
    }
    if (solution.status != SSolveResult::SOLVED) {
        return hint;
    }
    hint.pushesLeft = static_cast<int>(solution.pushes.size());
    // No pushes left means the level is solved, with pushesLeft 0.
    if (solution.pushes.empty()) {
        hint.status = SPushHint::HINT_SOLVED;
        return hint;
    }
    const SPush& next = solution.pushes.front();
    hint.crateCell = next.crateCell;
    hint.dir = next.dir;
    // Example: for a push east, the stand cell is the crate's west neighbour.
    hint.standCell = puzzle.neighbour(next.crateCell, opposite(next.dir));
    // The search found the push from the player's area, so the stand cell is in reach.
    if (!walkCells(puzzle, from, hint.standCell, hint.path, hint.walk)) {
        // A failed walk returns a fresh default hint (HINT_UNKNOWN, pushesLeft -1), dropping the
        // fields already filled in.
        return SPushHint();
    }
    hint.status = SPushHint::HINT_PUSH;
    return hint;
}

SPushHint nextPushHint(const CPushPuzzle& puzzle, const SPuzzleState& from, const SSolveLimits& limits)
{
    return hintFromSolution(puzzle, from, CPushSolver(puzzle).solveFrom(from, limits));
}
