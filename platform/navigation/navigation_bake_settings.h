#pragma once

#include <optional>
#include <string>

namespace engine {

/// How a navigation surface is baked: the agent it is made for and the voxel resolution.
///
/// Lengths are in world units. The defaults suit a human-sized agent in a dungeon with walls
/// on a one-unit grid. The surface is kept agentRadius away from walls and ledges, so agents
/// wider than that may brush walls.
struct NavigationBakeSettings {
    float agentRadius = 0.5f;     ///< clearance kept from walls and edges [> 0]
    float agentHeight = 2.0f;     ///< headroom needed to pass under things [> 0]
    float agentMaxClimb = 0.4f;   ///< highest step walked up or down [>= 0]
    float agentMaxSlope = 45.0f;  ///< steepest walkable floor, unit: degrees [0, 90)
    float cellSize = 0.25f;       ///< horizontal voxel size; smaller is finer and slower [> 0]
    float cellHeight = 0.1f;      ///< vertical voxel size; the surface floats up to this
                                  ///< much above the floor [> 0]
    int tileSize = 64;            ///< tile side in cells; the world is baked tile by tile
                                  ///< [16, 1024]
    int workerThreads = 0;        ///< threads baking tiles side by side while bake() waits;
                                  ///< 0 = one per core, at most 8 [0, 64]. The result is the
                                  ///< same for any count.

    /// Why these settings cannot be baked with, or none when they can.
    std::optional<std::string> validationError() const;
};

}  // namespace engine
