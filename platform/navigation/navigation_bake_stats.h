#pragma once

#include "platform/math/vec3.h"

namespace engine {

/// Size and cost of a baked surface, for the engine log.
struct NavigationBakeStats {
    int polygonCount = 0;     ///< walkable polygons over all tiles
    int tileCount = 0;        ///< tiles that hold at least one polygon
    int triangleCount = 0;    ///< input triangles voxelised
    double milliseconds = 0;  ///< wall-clock time of the whole bake
    Vec3 boundsMin;           ///< corner of the input geometry's box
    Vec3 boundsMax;           ///< opposite corner
};

}  // namespace engine
