#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/graphics/mesh_asset.h"

namespace engine {

/// Gives the MeshHolder on its object the mesh of a mesh file when it starts, so that scene
/// files and templates can say what an object looks like. Copies of a template share the one
/// mesh of the file (changing that mesh changes all of them).
///
/// Fields: "mesh" (path of a mesh file). Starting without a MeshHolder on the object, or
/// without a mesh file, stops the start handler with the engine's missing-reference error.
class MeshFile : public Component {
  public:
    AssetRef<MeshAsset> mesh;

    void onStart() override;

    static void describe(TypeBuilder<MeshFile>& type) { type.field("mesh", &MeshFile::mesh); }
};

}  // namespace engine
