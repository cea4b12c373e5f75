#include "platform/graphics/world_placement.h"

namespace engine {

Matrix4 worldMatrixOf(const SceneObject& object) {
    Matrix4 world =
        Matrix4::fromPlacement(object.localPosition(), object.localRotation(), object.localScale());
    for (ObjectRef parent = object.parent(); !parent.empty(); parent = parent->parent()) {
        world = Matrix4::fromPlacement(parent->localPosition(), parent->localRotation(),
                                       parent->localScale()) *
                world;
    }
    return world;
}

}  // namespace engine
