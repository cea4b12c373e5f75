/*
 * Ties collision volumes to the physics service and turns their local sizes into world-scaled
 * shapes. Switching on attaches, switching off detaches, and refresh passes a changed volume to
 * the service again. The scaledShape overrides read the current fields and change nothing in the
 * component.
 */
#include "platform/physics/scene/collision_volume.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/render/mesh_holder.h"

namespace engine {

void CollisionVolume::onActivated() {
    engine().service<PhysicsService>().attach(*this);
}

void CollisionVolume::onDeactivated() {
    if (PhysicsService* physics = engine().findService<PhysicsService>())
        physics->detach(*this);
}

void CollisionVolume::refresh() {
    if (PhysicsService* physics = engine().findService<PhysicsService>())
        physics->refresh(*this);
}

CollisionShape BoxVolume::scaledShape(Vec3 scale) const {
    // The shape takes half extents: size 2 at scale 3 gives 3, not 6.
    return BoxShape{Vec3::scale(size, scale) * 0.5f};
}

CollisionShape SphereVolume::scaledShape(Vec3 scale) const {
    // A sphere cannot stretch, so radius 0.5 at scale (1, 2, 3) becomes 1.5.
    return SphereShape{radius * std::max({scale.x, scale.y, scale.z})};
}

CollisionShape CapsuleVolume::scaledShape(Vec3 scale) const {
    return CapsuleShape{radius * std::max(scale.x, scale.z), height * scale.y};
}

CollisionShape MeshVolume::scaledShape(Vec3 scale) const {
    const Ref<MeshHolder> holder = object().findComponent<MeshHolder>();
    // An empty holder or one without a mesh throws here, before any vertex is read.
    if (holder.empty() || !holder->hasMesh())
        throw std::invalid_argument("a mesh volume needs a mesh holder with a mesh on its object");
    const Mesh& mesh = holder->mesh();
    TriangleMeshShape shape;
    shape.vertices.reserve(mesh.vertices().size());
    // Vertices are scaled into a copy, leaving the held mesh untouched.
    for (const Vec3& vertex : mesh.vertices())
        shape.vertices.push_back(Vec3::scale(vertex, scale));
    shape.indices.reserve(mesh.triangles().size());
    for (const std::int32_t index : mesh.triangles())
        shape.indices.push_back(static_cast<std::uint32_t>(index));
    return shape;
}

}  // namespace engine
