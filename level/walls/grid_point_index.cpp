/*
 * Maps grid points to list indices by packing both coordinates into one key and probing a flat
 * table from the key's mixed hash. Lookup and insertion share the same probe, which ends at the
 * key or at an empty slot. Growth before insertion keeps empty slots available, so the probe
 * terminates.
 */
#include "level/walls/grid_point_index.h"

#include <cassert>
#include <utility>

namespace level {

namespace {

constexpr std::size_t kInitialSlots = 64;

/// splitmix64's finaliser: neighbouring points spread over the whole table.
std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    return h;
}

}  // namespace

std::uint64_t GridPointIndex::keyOf(GridPoint point) {
    // Going through 32-bit unsigned keeps a negative z from sign-extending over the x half.
    return (std::uint64_t{static_cast<std::uint32_t>(point.x)} << 32) |
           static_cast<std::uint32_t>(point.z);
}

/// The slot holding `key`, or the empty slot where it would go.
std::size_t GridPointIndex::slotOf(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(mix(key)) & mask;
    while (slots_[slot].index != kAbsent && slots_[slot].key != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

std::size_t GridPointIndex::find(GridPoint point) const {
    if (slots_.empty()) {
        return kAbsent;
    }
    return slots_[slotOf(keyOf(point))].index;
}

void GridPointIndex::assign(GridPoint point, std::size_t index) {
    assert(index != kAbsent);
    // Checked before the slot is looked up, since growing replaces the table. With 64 slots, the
    // 33rd point gives 66 > 64 and doubles it.
    if (2 * (size_ + 1) > slots_.size()) {
        grow();
    }
    Slot& slot = slots_[slotOf(keyOf(point))];
    if (slot.index == kAbsent) {
        ++size_;
        slot.key = keyOf(point);
    }
    slot.index = index;
}

void GridPointIndex::grow() {
    std::vector<Slot> old = std::exchange(
        slots_, std::vector<Slot>(slots_.empty() ? kInitialSlots : 2 * slots_.size()));
    for (const Slot& slot : old) {
        if (slot.index != kAbsent) {
            slots_[slotOf(slot.key)] = slot;
        }
    }
}

}  // namespace level
