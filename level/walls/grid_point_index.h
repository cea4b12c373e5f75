#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/walls/grid_point.h"

namespace level {

/// A map from grid points to list indices for the wall bookkeeping: open addressing with linear
/// probing in one flat array, so a lookup touches one or two cache lines and an insert never
/// allocates on its own. Entries are never removed; a caller marks them stale instead.
class GridPointIndex {
  public:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    /// The index stored for `point`, or kAbsent.
    std::size_t find(GridPoint point) const;
    /// Stores `index` for `point`, replacing an earlier one. [Limit: index != kAbsent]
    void assign(GridPoint point, std::size_t index);
    std::size_t size() const { return size_; }

  private:
    struct Slot {
        std::uint64_t key = 0;
        std::size_t index = kAbsent;  ///< kAbsent marks an empty slot
    };

    static std::uint64_t keyOf(GridPoint point);
    std::size_t slotOf(std::uint64_t key) const;
    void grow();

    std::vector<Slot> slots_;  ///< size is zero or a power of two, at most half full
    std::size_t size_ = 0;
};

}  // namespace level
