/*
 * Walks the mesh holders under the level object and gives a fixed mesh volume to those that have a
 * mesh but no collision volume.
 */
#include "platform/physics/scene/floor_colliders.h"

#include "platform/core/engine.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/render/mesh_holder.h"

namespace engine {

void FloorColliders::describe(TypeBuilder<FloorColliders>& type) {
    type.field("level", &FloorColliders::level)
        .operation("AddColliders", &FloorColliders::AddColliders);
}

void FloorColliders::AddColliders() {
    for (const Ref<MeshHolder>& holder : level->findComponentsBelow<MeshHolder>()) {
        SceneObject& carrier = holder->object();
        // Any kind of collision volume counts, so a repeated call adds no second one to the same
        // object.
        if (!holder->hasMesh() || !carrier.findComponent<CollisionVolume>().empty())
            continue;
        carrier.addComponent<MeshVolume>()->fixedInPlace = true;
    }
}

}  // namespace engine
