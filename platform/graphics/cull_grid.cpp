#include "platform/graphics/cull_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Most cells along one side; a larger level gets larger cells.
constexpr std::int32_t kMaxCellsPerSide = 48;
/// Smallest cell side, unit: world units: about a room's part that a wall piece stands in.
constexpr float kSmallestCell = 4.0f;
/// Slots tested on their own beyond which the grid is built again, besides a share of all.
constexpr std::size_t kLooseAllowance = 64;
constexpr std::size_t kLooseShare = 8;  ///< one in this many slots

Vec3 lowest(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vec3 highest(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

}  // namespace

void CullGrid::update(const DrawableCache& cache) {
    if (cache.restarted()) {
        build(cache);
        return;
    }
    for (const std::uint32_t slot : cache.touched())
        forget(slot);
    if (loose_.size() > kLooseAllowance + cache.order().size() / kLooseShare)
        build(cache);
}

void CullGrid::forget(std::uint32_t slot) {
    if (slot >= cellOf_.size())
        cellOf_.resize(slot + 1, kNotInGrid);
    if (cellOf_[slot] != kNotInGrid) {
        --cells_[cellOf_[slot]].standing;
        cellOf_[slot] = kNotInGrid;
    }
    if (slot >= looseFlag_.size())
        looseFlag_.resize(slot + 1, false);
    if (!looseFlag_[slot]) {
        looseFlag_[slot] = true;
        loose_.push_back(slot);
    }
}

void CullGrid::build(const DrawableCache& cache) {
    cells_.clear();
    members_.clear();
    loose_.clear();
    looseFlag_.assign(cache.slotCount(), false);
    cellOf_.assign(cache.slotCount(), kNotInGrid);

    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    bool any = false;
    for (const std::uint32_t slot : cache.order()) {
        const DrawableCache::Drawable& drawable = cache.at(slot);
        if (drawable.mesh == nullptr)
            continue;
        const Vec3 c = drawable.sphere.center;
        minX = any ? std::min(minX, c.x) : c.x;
        maxX = any ? std::max(maxX, c.x) : c.x;
        minZ = any ? std::min(minZ, c.z) : c.z;
        maxZ = any ? std::max(maxZ, c.z) : c.z;
        any = true;
    }
    if (!any)
        return;
    const float extent = std::max(maxX - minX, maxZ - minZ);
    const float cellSize = std::max(kSmallestCell, extent / static_cast<float>(kMaxCellsPerSide));
    const auto cellsAlong = [&](float length) {
        return std::clamp(static_cast<std::int32_t>(length / cellSize) + 1, 1, kMaxCellsPerSide);
    };
    const std::int32_t columns = cellsAlong(maxX - minX);
    const std::int32_t rows = cellsAlong(maxZ - minZ);
    const auto index = [&](float value, float origin, std::int32_t count) {
        return std::clamp(static_cast<std::int32_t>((value - origin) / cellSize), 0, count - 1);
    };
    cells_.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));

    // Two passes, count then place, so that every cell's members lie together.
    for (const std::uint32_t slot : cache.order()) {
        const DrawableCache::Drawable& drawable = cache.at(slot);
        if (drawable.mesh == nullptr)
            continue;
        const Vec3 c = drawable.sphere.center;
        const Vec3 reach{drawable.sphere.radius, drawable.sphere.radius, drawable.sphere.radius};
        const auto cell = static_cast<std::uint32_t>(index(c.z, minZ, rows) * columns +
                                                     index(c.x, minX, columns));
        Cell& into = cells_[cell];
        into.min = into.count == 0 ? c - reach : lowest(into.min, c - reach);
        into.max = into.count == 0 ? c + reach : highest(into.max, c + reach);
        ++into.count;
        cellOf_[slot] = cell;
    }
    std::uint32_t first = 0;
    for (Cell& cell : cells_) {
        cell.first = first;
        cell.standing = cell.count;
        first += cell.count;
        cell.count = 0;
    }
    members_.resize(first);
    for (const std::uint32_t slot : cache.order()) {
        if (cellOf_[slot] == kNotInGrid)
            continue;
        Cell& cell = cells_[cellOf_[slot]];
        members_[cell.first + cell.count++] = slot;
    }
}

bool CullGrid::mayShow(const Cell& cell, const CameraView& view) const {
    for (const auto& p : view.planes) {
        // The corner farthest along the plane's normal: if even that lies outside, so does
        // every sphere in the box. The slack keeps rounding from dropping a sphere that the
        // sphere's own test would keep.
        const float x = p[0] >= 0.0f ? cell.max.x : cell.min.x;
        const float y = p[1] >= 0.0f ? cell.max.y : cell.min.y;
        const float z = p[2] >= 0.0f ? cell.max.z : cell.min.z;
        const float distance = p[0] * x + p[1] * y + p[2] * z + p[3];
        const float largest = std::max({std::abs(x), std::abs(y), std::abs(z), std::abs(p[3])});
        if (distance < -(0.01f + 1e-4f * largest))
            return false;
    }
    return true;
}

}  // namespace engine
