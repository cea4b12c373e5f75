/*
 * Lays one downward-facing rectangle over each floor mesh found directly under the level object.
 * The floors are read from the meshes as they stand, so the level has to be built first. Each run
 * clears this object's old children, then makes one named child per rectangle.
 */
#include "level/ceiling_builder.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "level/flat_rectangle.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/bounds.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"

namespace level {
namespace {

/// The world rectangles of the floors under `levelObject`, in the builder's order; floors of no
/// area (a zero-width corridor) are left out.
std::vector<engine::Bounds> floorRectangles(const engine::SceneObject& levelObject) {
    std::vector<engine::Bounds> floors;
    for (const engine::ObjectRef& child : levelObject.children()) {
        const engine::Ref<engine::MeshHolder> holder = child->findComponent<engine::MeshHolder>();
        // Children without a mesh, such as the parent object of the walls, are not floors.
        if (holder.empty() || !holder->hasMesh())
            continue;
        engine::Bounds bounds = holder->mesh().bounds();
        // Mesh bounds are local; adding the child's position makes them world coordinates, which
        // suits floors that are neither rotated nor scaled.
        bounds.min += child->position();
        bounds.max += child->position();
        if (bounds.max.x > bounds.min.x && bounds.max.z > bounds.min.z)
            floors.push_back(bounds);
    }
    return floors;
}

/// "Ceiling(3.0, 4.0)" over the floor "Mesh(3.0, 4.0)".
std::string ceilingName(const engine::Bounds& floor) {
    // Room for any two finite floats: the longest takes 42 characters, so 8 + 42 + 2 + 42 + 1 =
    // 95, plus the terminating zero.
    char name[96];
    std::snprintf(name, sizeof name, "Ceiling(%.1f, %.1f)", static_cast<double>(floor.min.x),
                  static_cast<double>(floor.min.z));
    return name;
}

}  // namespace

void CeilingBuilder::CreateCeilings() {
    while (object().childCount() > 0) {
        for (const engine::ObjectRef& child : object().children())
            engine().destroyNow(child);
    }
    for (const engine::Bounds& floor : floorRectangles(level->object())) {
        engine::ObjectRef ceiling = engine().createObject(ceilingName(floor));
        ceiling->setParent(objectRef(), engine::ParentPlacement::keepWorld);
        // The vertices already hold world coordinates, so the object must sit at the world origin
        // wherever its parent stands.
        ceiling->setPosition(engine::Vec3::zero());
        ceiling->addComponent<engine::MeshHolder>()->setMesh(
            flatRectangle({floor.min.x, floor.min.z}, {floor.max.x, floor.max.z}, height,
                          Facing::down));
        ceiling->addComponent<engine::MeshRenderer>()->setMaterial(material);
    }
}

}  // namespace level
