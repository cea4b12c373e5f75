#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dungeon/leaf_snapshot.h"

namespace dungeon {

/// The extremes of the corners the corridor placement sorts and filters by, over a block of
/// kLeafBlockSize consecutive leaves: a scan for the outermost or the nearest room can pass
/// over a whole block that cannot hold one, instead of reading its leaves.
struct LeafBlockBounds {
    static constexpr std::size_t kLeafBlockSize = 16;

    std::int32_t minTopRightX;
    std::int32_t maxTopRightX;
    std::int32_t maxTopRightY;
    std::int32_t minTopLeftY;
    std::int32_t maxTopLeftY;
    std::int32_t minBottomRightX;
    std::int32_t minBottomRightY;

    /// Replaces `blocks` with the bounds of every full block of `leaves`, in order; a shorter
    /// tail has none.
    static void boundBlocksOf(std::span<const LeafSnapshot> leaves,
                              std::vector<LeafBlockBounds>& blocks);
};

/// The leaves under one structure: a run of consecutive leaves, with the bounds of the blocks
/// of the array it lies in when that array was indexed.
class LeafRun {
  public:
    /// Leaves without bounds; every scan reads them all.
    explicit LeafRun(std::span<const LeafSnapshot> leaves) : all_(leaves), count_(leaves.size()) {}
    /// leaves[first, first + count) of an array whose blocks are bounded by `blocks`.
    LeafRun(std::span<const LeafSnapshot> leaves, std::span<const LeafBlockBounds> blocks,
            std::size_t first, std::size_t count)
        : all_(leaves), blocks_(blocks), first_(first), count_(count) {}

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const LeafSnapshot& front() const { return all_[first_]; }

    /// Hands every leaf of the run to visit, in order, except those of whole blocks for which
    /// passOver(bounds) holds when the scan reaches them.
    template <typename PassOver, typename Visit>
    void scan(PassOver passOver, Visit visit) const {
        constexpr std::size_t kBlock = LeafBlockBounds::kLeafBlockSize;
        const std::size_t end = first_ + count_;
        std::size_t i = first_;
        // A run too short to hold a whole block and a part is read in one loop: every loop
        // that ends after a varying count costs a mispredicted branch.
        if (!blocks_.empty() && count_ >= 2 * kBlock) {
            for (const std::size_t headEnd = std::min(end, (i + kBlock - 1) / kBlock * kBlock);
                 i < headEnd; ++i) {
                visit(all_[i]);
            }
            for (; i + kBlock <= end; i += kBlock) {
                if (passOver(blocks_[i / kBlock])) {
                    continue;
                }
                for (std::size_t j = i; j < i + kBlock; ++j) {
                    visit(all_[j]);
                }
            }
        }
        for (; i < end; ++i) {
            visit(all_[i]);
        }
    }

  private:
    std::span<const LeafSnapshot> all_;
    std::span<const LeafBlockBounds> blocks_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

}  // namespace dungeon
