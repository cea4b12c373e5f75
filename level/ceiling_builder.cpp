#include "level/ceiling_builder.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/bounds.h"
#include "platform/render/mesh.h"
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
        if (holder.empty() || !holder->hasMesh())
            continue;
        engine::Bounds bounds = holder->mesh().bounds();
        bounds.min += child->position();
        bounds.max += child->position();
        if (bounds.max.x > bounds.min.x && bounds.max.z > bounds.min.z)
            floors.push_back(bounds);
    }
    return floors;
}

/// A flat rectangle at `height` over `floor`, its triangles clockwise seen from below so that
/// it faces down; texture coordinates are world x and z, as the floors have.
std::shared_ptr<engine::Mesh> ceilingMesh(const engine::Bounds& floor, float height) {
    const engine::Vec3 topLeft{floor.min.x, height, floor.max.z};
    const engine::Vec3 topRight{floor.max.x, height, floor.max.z};
    const engine::Vec3 bottomLeft{floor.min.x, height, floor.min.z};
    const engine::Vec3 bottomRight{floor.max.x, height, floor.min.z};
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setVertices({topLeft, topRight, bottomLeft, bottomRight});
    mesh->setTextureCoordinates({{topLeft.x, topLeft.z},
                                 {topRight.x, topRight.z},
                                 {bottomLeft.x, bottomLeft.z},
                                 {bottomRight.x, bottomRight.z}});
    mesh->setTriangles({0, 2, 1, 2, 3, 1});
    return mesh;
}

std::string ceilingName(const engine::Bounds& floor) {
    return "Ceiling(" + std::to_string(static_cast<long long>(floor.min.x)) + ", " +
           std::to_string(static_cast<long long>(floor.min.z)) + ")";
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
        ceiling->setPosition(engine::Vec3::zero());
        ceiling->addComponent<engine::MeshHolder>()->setMesh(ceilingMesh(floor, height));
        ceiling->addComponent<engine::MeshRenderer>()->setMaterial(material);
    }
}

}  // namespace level
