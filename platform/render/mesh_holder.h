#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/render/mesh.h"

namespace engine {

/// Holds the mesh of its object (the geometry a MeshRenderer draws).
class MeshHolder : public Component {
  public:
    /// The mesh; throws MissingReferenceError when none is set.
    Mesh& mesh() const;
    bool hasMesh() const { return static_cast<bool>(mesh_); }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    static void describe(TypeBuilder<MeshHolder>&) {}

  private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
