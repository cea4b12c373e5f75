#include "level/walls/wall_layout.h"

#include "level/walls/step_grouping.h"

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

void WallLayout::StepLists::settle() const {
    if (settled_) {
        return;
    }
    roles_.assign(steps_.size(), 0);
    const StepGroups groups = groupRecordsByStep(steps_);
    std::uint32_t first = 0;
    for (const std::uint32_t end : groups.ends) {
        // The records of one step, in record order: each second one closes the wall the one
        // before it put up, and an odd count leaves the last one's wall standing.
        for (std::uint32_t i = first + 1; i < end; i += 2) {
            roles_[groups.records[i]] |= kClosesDoor;
        }
        if ((end - first) % 2 == 1) {
            roles_[groups.records[end - 1]] |= kKeepsWall;
        } else {
            roles_[groups.records[first + 1]] |= kOpensDoorway;
        }
        first = end;
    }
    doors_ = stepsWhereSettled(kClosesDoor);
    settled_ = true;
}

std::vector<GridPoint> WallLayout::StepLists::stepsWhereSettled(Role role) const {
    std::vector<GridPoint> chosen;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        if ((roles_[i] & role) != 0) {
            chosen.push_back(steps_[i]);
        }
    }
    return chosen;
}

std::vector<GridPoint> WallLayout::StepLists::stepsWhere(Role role) const {
    settle();
    return stepsWhereSettled(role);
}

const std::vector<GridPoint>& WallLayout::StepLists::doors() const {
    settle();
    return doors_;
}

}  // namespace level
