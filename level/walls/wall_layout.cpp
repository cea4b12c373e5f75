#include "level/walls/wall_layout.h"

namespace level {

void WallLayout::recordRectangle(GridPoint bottomLeft, GridPoint topRight) {
    // `x < x1` rather than `x <= x1 - 1`: the bound never overflows, whatever the corners.
    for (std::int32_t x = bottomLeft.x; x < topRight.x; ++x) {
        horizontal_.record({x, bottomLeft.z});
    }
    for (std::int32_t x = bottomLeft.x; x < topRight.x; ++x) {
        horizontal_.record({x, topRight.z});
    }
    for (std::int32_t z = bottomLeft.z; z < topRight.z; ++z) {
        vertical_.record({bottomLeft.x, z});
    }
    for (std::int32_t z = bottomLeft.z; z < topRight.z; ++z) {
        vertical_.record({topRight.x, z});
    }
}

void WallLayout::StepLists::record(GridPoint step) {
    ++records_;
    const auto [found, inserted] = liveIndex_.try_emplace(step, entries_.size());
    if (inserted) {
        entries_.push_back({step});
        return;
    }
    // The step already has a wall piece: the second record opens it into a doorway.
    entries_[found->second].live = false;
    liveIndex_.erase(found);
    doors_.push_back(step);
}

std::vector<GridPoint> WallLayout::StepLists::walls() const {
    std::vector<GridPoint> live;
    live.reserve(liveIndex_.size());
    for (const Entry& entry : entries_) {
        if (entry.live) {
            live.push_back(entry.step);
        }
    }
    return live;
}

std::vector<GridPoint> WallLayout::StepLists::doorways() const {
    std::vector<GridPoint> open;
    std::unordered_set<GridPoint, PointHash> listed;
    for (const GridPoint step : doors_) {
        if (!liveIndex_.contains(step) && listed.insert(step).second) {
            open.push_back(step);
        }
    }
    return open;
}

std::size_t WallLayout::StepLists::PointHash::operator()(GridPoint p) const {
    // splitmix64 finaliser over both coordinates: neighbouring steps spread over all buckets.
    std::uint64_t h = (std::uint64_t{static_cast<std::uint32_t>(p.x)} << 32) |
                      static_cast<std::uint32_t>(p.z);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    return static_cast<std::size_t>(h);
}

}  // namespace level
