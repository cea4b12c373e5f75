/*
 * Composes an object's local placements up its parent chain into one world matrix. WorldPlacements
 * stores the matrices of parents, with a shortcut for the parent asked for last, while
 * worldMatrixOf uses a new store for each call and so keeps nothing.
 */
#include "platform/graphics/world_placement.h"

#include <vector>

namespace engine {
namespace {

Matrix4 localMatrixOf(const SceneObject& object) {
    return Matrix4::fromPlacement(object.localPosition(), object.localRotation(),
                                  object.localScale());
}

}  // namespace

Matrix4 worldMatrixOf(const SceneObject& object) {
    WorldPlacements placements;
    return placements.of(object);
}

Matrix4 WorldPlacements::of(const SceneObject& object) {
    const SceneObject* parent = object.parentObject();
    const Matrix4 local = localMatrixOf(object);
    return parent == nullptr ? local : parentMatrix(*parent) * local;
}

// The returned reference and lastParentMatrix_ point into parents_, which works because an
// unordered_map does not move its elements when it grows.
const Matrix4& WorldPlacements::parentMatrix(const SceneObject& parent) {
    if (&parent == lastParent_)
        return *lastParentMatrix_;
    lastParent_ = &parent;
    if (const auto found = parents_.find(&parent); found != parents_.end())
        return *(lastParentMatrix_ = &found->second);
    // Up to the first ancestor already known (or the root), then down again composing.
    std::vector<const SceneObject*> chain{&parent};
    const Matrix4* above = nullptr;
    for (const SceneObject* at = parent.parentObject(); at != nullptr; at = at->parentObject()) {
        if (const auto found = parents_.find(at); found != parents_.end()) {
            above = &found->second;
            break;
        }
        chain.push_back(at);
    }
    // Outermost first, as each matrix needs the one above it: with A known and the chain {C, B}, B
    // becomes A * B, then C becomes B * C.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        const Matrix4 local = localMatrixOf(**at);
        above = &parents_.emplace(*at, above != nullptr ? *above * local : local).first->second;
    }
    return *(lastParentMatrix_ = above);
}

}  // namespace engine
