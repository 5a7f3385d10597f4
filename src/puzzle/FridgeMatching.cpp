// Augmenting paths over crates and the empty fridges each can reach (a bipartite matching).
#include "FridgeMatching.h"

#include <algorithm>

#include "LiveCells.h"

namespace {

// Matches crates to fridges by augmenting paths. crateOfFridge[f] is the index of the crate
// holding fridge f, or -1 when the fridge is free. fridgesOf is kept by reference, so the vector
// given to the constructor must outlive the matcher.
class CMatcher {
public:
    explicit CMatcher(const std::vector<std::vector<int>>& fridgesOf, size_t fridgeCount)
        : fridgesOf(fridgesOf), crateOfFridge(fridgeCount, -1) {}

    // Finds a fridge for crate c, moving earlier crates to other fridges where needed.
    bool place(int c) {
        // visited is cleared for each new crate, so every fridge is tried at most once per search.
        // Without the reset, fridges marked by an earlier crate's search would stay hidden.
        visited.assign(crateOfFridge.size(), 0);
        return augment(c);
    }

private:
    const std::vector<std::vector<int>>& fridgesOf;
    std::vector<int> crateOfFridge;
    std::vector<char> visited;

    bool augment(int c) {
        for (int f : fridgesOf[c]) {
            if (visited[f]) continue;
            visited[f] = 1;
            // A fridge is taken when it is free, or when its current crate can be moved on to some
            // other fridge not yet visited in this search.
            if (crateOfFridge[f] < 0 || augment(crateOfFridge[f])) {
                crateOfFridge[f] = c;
                return true;
            }
        }
        return false;
    }
};

}  // namespace

std::vector<int> cratesWithoutFridge(const CPushPuzzle& p, const SPuzzleState& s, const std::vector<uint8_t>& stand)
{
    std::vector<std::vector<int>> fridgesOf(s.crates.size());
    for (size_t f = 0; f < p.fridges.size(); ++f) {
        // Bit f of fullFridges marks fridge f as filled; a filled fridge takes no crate.
        if (s.fullFridges & (1u << f)) continue;
        // Live cells are found for each fridge separately, so a crate is linked only to the
        // fridges it can reach by itself.
        const std::vector<uint8_t> live = liveCellsToward(p, stand, {static_cast<int>(f)});
        for (size_t i = 0; i < s.crates.size(); ++i) {
            const int c = s.crates[i];
            if (c >= 0 && c < static_cast<int>(live.size()) && live[c]) fridgesOf[i].push_back(static_cast<int>(f));
        }
    }
    CMatcher matcher(fridgesOf, p.fridges.size());
    std::vector<int> unserved;
    for (size_t i = 0; i < s.crates.size(); ++i) {
        // Example: two crates that can only reach fridge 0. The first takes it. For the second,
        // fridge 0 is visited, crate 0 finds no other fridge, and s.crates[1] is reported.
        if (!matcher.place(static_cast<int>(i))) unserved.push_back(s.crates[i]);
    }
    std::sort(unserved.begin(), unserved.end());
    return unserved;
}
