#pragma once

// Internal to platform/navigation: Recast voxelisation, tile by tile, into a Detour mesh.

#include <memory>
#include <string>
#include <variant>

#include "platform/navigation/internal/baked_nav_mesh.h"
#include "platform/navigation/navigation_bake_settings.h"
#include "platform/navigation/navigation_bake_stats.h"
#include "platform/navigation/navigation_geometry.h"

namespace engine::navigation_internal {

/// A finished bake: the mesh and its stats (milliseconds left 0 for the caller to fill).
struct BuiltNavMesh {
    std::shared_ptr<BakedNavMesh> mesh;
    NavigationBakeStats stats;
};

/// Bakes `geometry` into a tiled Detour mesh, or says why it cannot. `settings` must be
/// valid (NavigationBakeSettings::validationError() returned none).
///
/// The world is cut into square tiles of settings.tileSize cells; every tile is voxelised
/// with a border of its neighbours' geometry, so the erosion around walls and the polygon
/// edges agree across tile seams, and only the triangles overlapping a tile are read for it.
std::variant<BuiltNavMesh, std::string> buildTiledNavMesh(const NavigationGeometry& geometry,
                                                          const NavigationBakeSettings& settings);

}  // namespace engine::navigation_internal
