#pragma once

// Internal to platform/navigation.

#include <optional>

#include "platform/navigation/internal/baked_nav_mesh.h"

namespace engine::navigation_internal {

/// A point on the surface and the polygon it lies on.
struct SurfacePoint {
    dtPolyRef polygon = 0;
    Vec3 position;
};

/// The surface point nearest to `center` inside the box center +- halfExtents, ranked as
/// Detour ranks it (a point straight below or above within climb height counts as touching).
///
/// Unlike dtNavMeshQuery::findNearestPoly this walks only the tiles where box and mesh
/// overlap, so a huge box or a far-away center costs no more than a search of the whole
/// mesh. Invalid input (non-finite values, negative extents) finds nothing.
std::optional<SurfacePoint> findNearestSurfacePoint(const dtNavMeshQuery& query,
                                                    const BakedNavMesh& mesh, Vec3 center,
                                                    Vec3 halfExtents);

/// `point` dropped onto `polygon` when it stands straight above or below it within climb
/// height, which is then the answer of findNearestSurfacePoint, found without a search: a
/// target that moves a little mostly stays over the polygon it was on. None otherwise.
std::optional<SurfacePoint> findSurfacePointOn(const dtNavMeshQuery& query, dtPolyRef polygon,
                                               Vec3 point);

}  // namespace engine::navigation_internal
