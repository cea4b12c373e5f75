#pragma once

// Internal to platform/navigation: the Detour mesh behind a NavigationSurface.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "platform/math/vec3.h"

namespace engine::navigation_internal {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct NavMeshQueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;
using NavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, NavMeshQueryDeleter>;

/// Every walkable polygon carries this flag; the default query filter accepts it.
constexpr unsigned short kWalkablePolygonFlag = 1;

/// One baked Detour mesh and the box of the geometry it came from. Shared, so that a crowd
/// built on it keeps it alive until the crowd moves to the surface's newer mesh.
struct BakedNavMesh {
    NavMeshPtr mesh;
    Vec3 boundsMin;
    Vec3 boundsMax;
};

/// A query object on `mesh` with room for `maxNodes` search nodes, or null when Detour
/// refuses (out of memory).
NavMeshQueryPtr makeQuery(const dtNavMesh& mesh, int maxNodes);

inline void toDetour(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

inline Vec3 fromDetour(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace engine::navigation_internal
