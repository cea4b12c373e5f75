#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/outcome.h"
#include "platform/math/vec3.h"
#include "platform/navigation/navigation_bake_settings.h"
#include "platform/navigation/navigation_bake_stats.h"
#include "platform/navigation/navigation_geometry.h"
#include "platform/navigation/navigation_path.h"

struct dtNavMeshQuery;

namespace engine {

class Crowd;
class NavigationSurface;

namespace navigation_internal {
struct BakedNavMesh;
/// The Detour mesh of the live surface, null while it is empty; for this folder and the
/// benchmark that compares the crowd with a bare Detour crowd.
const BakedNavMesh* bakedMeshOf(const NavigationSurface& surface);
}  // namespace navigation_internal

/// The walkable surface of a scene, baked from its geometry, and the queries on it.
///
/// Before the first successful bake the surface is empty: every query finds nothing. A bake
/// either replaces the surface completely or, when it fails, leaves the previous one in
/// place. Crowds built on the surface move their agents onto a new bake by themselves.
class NavigationSurface {
  public:
    NavigationSurface();
    ~NavigationSurface();
    NavigationSurface(const NavigationSurface&) = delete;
    NavigationSurface& operator=(const NavigationSurface&) = delete;

    /// Bakes `geometry` with `settings`. On success the new surface is live and the stats
    /// say its size and how long it took; on failure the message says why and nothing
    /// changed.
    Outcome<NavigationBakeStats> bake(const NavigationGeometry& geometry,
                                      const NavigationBakeSettings& settings = {});

    /// Drops the surface; agents on it come to a halt, off the surface.
    void clear();

    bool isBaked() const { return mesh_ != nullptr; }
    /// Stats of the live surface, none while empty.
    const std::optional<NavigationBakeStats>& stats() const { return stats_; }
    /// Grows by one with every change of the live surface (bake or clear).
    std::uint64_t revision() const { return revision_; }

    /// The surface point nearest to `point` inside the box point +- halfExtents (world
    /// units), or none when the box holds no surface, the surface is empty, or the input is
    /// not finite or has negative extents.
    std::optional<Vec3> nearestPoint(Vec3 point, Vec3 halfExtents) const;

    /// The surface point nearest to `point` no farther than maxDistance from it, or none.
    std::optional<Vec3> nearestPoint(Vec3 point, float maxDistance) const;

    /// What the engine gives game code asking for the nearest point within a distance: the
    /// point found, or `point` itself when there is none. A caller that uses the answer
    /// unchecked so keeps a target where it asked rather than a sentinel far away.
    Vec3 nearestPointOrSelf(Vec3 point, float maxDistance) const;

    /// The walking route between two points, each snapped onto the surface within
    /// kEndpointSearchExtents; none when either has no surface there. A destination that
    /// cannot be reached gives an incomplete path to the closest reachable point.
    std::optional<NavigationPath> findPath(Vec3 from, Vec3 to) const;

    /// The walkable polygons of the live surface as triangles (each polygon a fan from its
    /// first corner), at the polygons' own heights: [(a, b, c)] in world units. Empty while
    /// the surface is. For drawing it, not for queries.
    std::vector<std::array<Vec3, 3>> triangles() const;

    /// How far from a requested start, destination or agent position the surface is looked
    /// for (half extents of the search box). Generous upwards, so an object's origin at
    /// chest height still finds the floor below it.
    static constexpr Vec3 kEndpointSearchExtents{2.0f, 3.0f, 2.0f};

  private:
    friend class Crowd;
    friend const navigation_internal::BakedNavMesh* navigation_internal::bakedMeshOf(
        const NavigationSurface& surface);

    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    std::shared_ptr<navigation_internal::BakedNavMesh> mesh_;
    // Used by the const queries too: a search changes only the query's scratch node pool.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::optional<NavigationBakeStats> stats_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
