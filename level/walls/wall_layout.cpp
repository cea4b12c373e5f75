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

const WallLayout::StepLists::Entry* WallLayout::StepLists::liveEntry(GridPoint step) const {
    const std::size_t index = latestEntry_.find(step);
    if (index == GridPointIndex::kAbsent || !entries_[index].live) {
        return nullptr;
    }
    return &entries_[index];
}

void WallLayout::StepLists::record(GridPoint step) {
    ++records_;
    const std::size_t index = latestEntry_.find(step);
    if (index != GridPointIndex::kAbsent && entries_[index].live) {
        // The step already has a wall piece: this record opens it into a doorway.
        entries_[index].live = false;
        --liveCount_;
        doors_.push_back(step);
        return;
    }
    latestEntry_.assign(step, entries_.size());
    entries_.push_back({step});
    ++liveCount_;
}

std::vector<GridPoint> WallLayout::StepLists::walls() const {
    std::vector<GridPoint> live;
    live.reserve(liveCount_);
    for (const Entry& entry : entries_) {
        if (entry.live) {
            live.push_back(entry.step);
        }
    }
    return live;
}

std::vector<GridPoint> WallLayout::StepLists::doorways() const {
    std::vector<GridPoint> open;
    GridPointIndex listed;
    for (const GridPoint step : doors_) {
        if (liveEntry(step) == nullptr && listed.find(step) == GridPointIndex::kAbsent) {
            listed.assign(step, open.size());
            open.push_back(step);
        }
    }
    return open;
}

}  // namespace level
