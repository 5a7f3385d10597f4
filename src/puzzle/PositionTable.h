// The positions a search has seen: an open-addressing table of indices into the search's own
// list of positions, with a part of each position's hash beside its index, so that most probes
// never touch the positions themselves. Eight bytes a slot, kept at most half full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PushPuzzle.h"

class CPositionTable {
public:
    CPositionTable();
    // The index stored for a position equal to s, or -1. positions[i] is the position of index i.
    template <typename Positions>
    int find(const SPuzzleState& s, const Positions& positions) const {
        const uint64_t h = hashOf(s);
        for (size_t at = h & mask;; at = (at + 1) & mask) {
            const SSlot& slot = slots[at];
            if (slot.index < 0) return -1;
            if (slot.check == static_cast<uint32_t>(h >> 32) && same(positions[slot.index].state, s)) return slot.index;
        }
    }
    // Stores index for s (not in the table yet); growing places the stored ones again from
    // their positions.
    template <typename Positions>
    void insert(const SPuzzleState& s, int index, const Positions& positions) {
        if (2 * (count + 1) > slots.size()) {
            std::vector<SSlot> old(slots.size() * 2, SSlot{-1, 0});
            old.swap(slots);
            mask = slots.size() - 1;
            for (const SSlot& slot : old)
                if (slot.index >= 0) place(hashOf(positions[slot.index].state), slot.index);
        }
        place(hashOf(s), index);
        ++count;
    }
    size_t size() const { return count; }
    size_t bytes() const { return slots.capacity() * sizeof(SSlot); }

    static uint64_t hashOf(const SPuzzleState& s);
    static bool same(const SPuzzleState& a, const SPuzzleState& b) {
        return a.player == b.player && a.fullFridges == b.fullFridges && a.crates == b.crates;
    }

private:
    struct SSlot {
        int32_t index;
        uint32_t check;   // the high half of the position's hash
    };
    std::vector<SSlot> slots;
    size_t mask;
    size_t count = 0;
    void place(uint64_t hash, int index);
};
