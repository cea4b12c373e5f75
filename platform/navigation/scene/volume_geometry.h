#pragma once

#include "platform/navigation/navigation_geometry.h"
#include "platform/physics/scene/collision_volume.h"

namespace engine {

/// Adds the world-space triangles of a collision volume as it stands now to `geometry`, all as
/// walkable (so its flat upper faces become floor): a box and a mesh exactly, a sphere or a
/// capsule as the box around it. False, and nothing added, when the volume's shape cannot be
/// made (a mesh volume without a mesh) or lies beyond the navigation bounds.
bool appendVolumeGeometry(const CollisionVolume& volume, NavigationGeometry& geometry);

}  // namespace engine
