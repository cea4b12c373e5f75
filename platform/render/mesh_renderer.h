#pragma once

#include <memory>

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/render/material.h"

namespace engine {

/// Shows its object's MeshHolder mesh with a material. Each renderer has its own copy of the
/// material, so tinting one object leaves the others that share the material file alone.
///
/// Fields: "material" (path of a material file).
class MeshRenderer : public Component {
  public:
    /// This renderer's material; the file's values until changed, white without a file. The
    /// renderer makes its own copy here, so that changes to it touch no other renderer.
    Material& material();
    /// The same values, read without making the copy: for whoever only looks (frame planning
    /// reads every shown renderer's, and a level has one renderer per wall piece).
    const Material& shownMaterial() const;
    /// Takes a copy of a material asset; throws MissingReferenceError for an empty reference.
    void setMaterial(const AssetRef<Material>& material);
    void setMaterial(const Material& material) { material_ = std::make_unique<Material>(material); }

    static void describe(TypeBuilder<MeshRenderer>& type) {
        type.field("material", &MeshRenderer::source_);
    }

  private:
    AssetRef<Material> source_;
    /// The own copy, made on first use: until then a renderer costs a pointer, not a material
    /// (a level has one renderer per wall piece).
    std::unique_ptr<Material> material_;
};

}  // namespace engine
