#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/camera_view.h"
#include "platform/graphics/drawable_cache.h"

namespace engine {

/// A uniform grid over the ground plane (x, z) of the drawable slots that stand still, so that
/// a view tests the box of each cell and looks at the slots of only the cells it may show: a
/// room seen at eye height touches the cells ahead of the eye, not the whole level.
///
/// Slots derived anew since the grid was built (moving objects, new renderers) are kept in a
/// list of their own and tested one by one; the grid is built again once that list grows.
/// Which slots come out is exactly what testing every slot's sphere would give: a cell is
/// skipped only when its box, which holds the spheres of its slots, lies outside the view.
class CullGrid {
  public:
    /// Follows the cache's last update.
    void update(const DrawableCache& cache);

    /// Calls `shown(slot)` for each slot with a mesh whose sphere the view may show, in no
    /// particular order; returns how many slots with a mesh were left out.
    template <typename Shown>
    std::size_t visit(const DrawableCache& cache, const CameraView& view, Shown shown) const;

  private:
    struct Cell {
        Vec3 min;
        Vec3 max;
        std::uint32_t first = 0;  ///< members_[first .. first + count)
        std::uint32_t count = 0;
        /// Members still in the grid (not derived anew since it was built).
        std::uint32_t standing = 0;
    };

    void build(const DrawableCache& cache);
    void forget(std::uint32_t slot);
    bool mayShow(const Cell& cell, const CameraView& view) const;

    static constexpr std::uint32_t kNotInGrid = 0xffffffffu;

    std::vector<Cell> cells_;
    std::vector<std::uint32_t> members_;
    /// The cell of each slot; kNotInGrid for slots tested on their own.
    std::vector<std::uint32_t> cellOf_;
    std::vector<std::uint32_t> loose_;
    std::vector<bool> looseFlag_;
};

template <typename Shown>
std::size_t CullGrid::visit(const DrawableCache& cache, const CameraView& view, Shown shown) const {
    std::size_t left = 0;
    const auto test = [&](std::uint32_t slot) {
        if (view.mayShow(cache.at(slot).sphere))
            shown(slot);
        else
            ++left;
    };
    for (const Cell& cell : cells_) {
        if (cell.standing == 0)
            continue;
        if (!mayShow(cell, view)) {
            left += cell.standing;
            continue;
        }
        for (std::uint32_t i = cell.first; i < cell.first + cell.count; ++i) {
            if (cellOf_[members_[i]] != kNotInGrid)
                test(members_[i]);
        }
    }
    for (const std::uint32_t slot : loose_) {
        if (cache.at(slot).mesh != nullptr)
            test(slot);
    }
    return left;
}

}  // namespace engine
