#pragma once

#include <memory>

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_asset.h"

namespace engine {

/// Holds the mesh of its object (the geometry a MeshRenderer draws): one set at run time (a
/// generated floor), else the mesh file named in the scene ("mesh": "meshes/unit_box.json").
class MeshHolder : public Component {
  public:
    /// The mesh; throws MissingReferenceError when none is set.
    const Mesh& mesh() const;
    /// The same mesh as a shared pointer (empty when none): holders naming one mesh file share
    /// it, which is how the renderer finds copies it can draw together.
    std::shared_ptr<const Mesh> sharedMesh() const;
    bool hasMesh() const { return static_cast<bool>(sharedMesh()); }
    void setMesh(std::shared_ptr<const Mesh> mesh);

    static void describe(TypeBuilder<MeshHolder>& type) {
        type.field("mesh", &MeshHolder::meshFile_);
    }

  private:
    AssetRef<Mesh> meshFile_;
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
