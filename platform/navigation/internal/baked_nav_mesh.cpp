/*
 * Allocates a Detour query and binds it to a mesh, handing back null when either step fails.
 */
#include "platform/navigation/internal/baked_nav_mesh.h"

namespace engine::navigation_internal {

NavMeshQueryPtr makeQuery(const dtNavMesh& mesh, int maxNodes) {
    NavMeshQueryPtr query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(&mesh, maxNodes))) {
        return nullptr;
    }
    return query;
}

}  // namespace engine::navigation_internal
