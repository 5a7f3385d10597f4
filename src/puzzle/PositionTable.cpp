// Linear probing over a power-of-two table; it doubles before it is half full.
#include "PositionTable.h"

namespace {
const size_t FIRST_SLOTS = 1024;

uint64_t mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}
}  // namespace

// 1024 slots, with index -1 marking an empty slot. The mask 1023 works only because the size is a
// power of two.
CPositionTable::CPositionTable() : slots(FIRST_SLOTS, SSlot{-1, 0}), mask(FIRST_SLOTS - 1) {}

uint64_t CPositionTable::hashOf(const SPuzzleState& s) {
    // fullFridges fills the high half and the player the low half before mixing.
    uint64_t h = mix((static_cast<uint64_t>(s.fullFridges) << 32) ^ static_cast<uint32_t>(s.player));
    // Crates are folded in order, so equal positions must list their crates in the same order, as
    // sorted crates do.
    for (int c : s.crates) h = mix(h ^ (static_cast<uint64_t>(static_cast<uint32_t>(c)) + 0x9e3779b97f4a7c15ULL));
    return h;
}

void CPositionTable::place(uint64_t hash, int index) {
    size_t at = hash & mask;
    while (slots[at].index >= 0) at = (at + 1) & mask;
    slots[at] = SSlot{index, static_cast<uint32_t>(hash >> 32)};
}
