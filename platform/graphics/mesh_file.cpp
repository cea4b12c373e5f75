/*
 * Passes the Mesh loaded from a file to the MeshHolder on the same object at start, sharing
 * ownership of it.
 */
#include "platform/graphics/mesh_file.h"

#include "platform/core/missing_reference_error.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_holder.h"

namespace engine {

void MeshFile::onStart() {
    const std::shared_ptr<Mesh> shared = mesh->mesh;
    const Ref<MeshHolder> holder = object().findComponent<MeshHolder>();
    // The mesh was read first, so a missing mesh file is reported before a missing holder.
    if (holder.empty()) {
        throw MissingReferenceError("\"" + object().name() +
                                    "\" has no MeshHolder to take the mesh \"" + mesh.path() +
                                    "\"");
    }
    holder->setMesh(shared);
}

}  // namespace engine
