/*
 * Loads a template file into a scene of its own and keeps that scene beside a reference to the
 * tree's root. The reference is weak, so root() works only while the scene is kept.
 */
#include "platform/core/object_template.h"

#include "platform/core/asset_library.h"
#include "platform/core/engine.h"
#include "platform/core/object_tree_reader.h"
#include "platform/core/scene.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::unique_ptr<Scene> originals, ObjectRef root)
    : originals_(std::move(originals)), root_(std::move(root)) {}

// Defined here, where Scene is a complete type, as unique_ptr needs for deleting it; the header
// only declares Scene.
ObjectTemplate::~ObjectTemplate() = default;

const SceneObject& ObjectTemplate::root() const {
    return root_.get();
}

Outcome<std::shared_ptr<const ObjectTemplate>> AssetTraits<ObjectTemplate>::load(
    const AssetSource& source) {
    using Result = Outcome<std::shared_ptr<const ObjectTemplate>>;
    auto document = source.readDocument();
    if (!document)
        return Result::failure(document.error());
    auto originals = std::make_unique<Scene>(source.engine(), source.relativePath(), -1);
    auto root = readTemplateDocument(document.value(), *originals, source.engine());
    if (!root)
        return Result::failure(root.error());
    return std::shared_ptr<const ObjectTemplate>(
        std::make_shared<ObjectTemplate>(std::move(originals), root.value()));
}

}  // namespace engine
