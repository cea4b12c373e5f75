/*
 * Enters the MeshFile component type in a registry under the name "MeshFile".
 */
#include "platform/graphics/graphics_components.h"

#include "platform/graphics/mesh_file.h"

namespace engine {

void registerGraphicsComponents(ComponentRegistry& registry) {
    registry.add<MeshFile>("MeshFile");
}

}  // namespace engine
