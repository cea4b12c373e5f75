#pragma once

#include <memory>

#include "platform/base/outcome.h"
#include "platform/core/asset_library.h"
#include "platform/core/asset_ref.h"
#include "platform/render/mesh.h"

namespace engine {

/// A mesh file, one of:
///   {"primitive": "box"}   a unit cube centred on the origin (each face textured 0..1)
///   {"primitive": "quad"}  a unit square in the x-z plane centred on the origin, facing up
///   {"vertices": [[x, y, z], ...], "textureCoordinates": [[u, v], ...], "triangles": [i, ...]}
/// Meshes loaded from files are shared by every holder that names them, which lets the
/// renderer draw all their copies together.
template <>
struct AssetTraits<Mesh> {
    static constexpr const char* kKind = "mesh";
    static Outcome<std::shared_ptr<const Mesh>> load(const AssetSource& source);
};

/// The built-in shapes, as the files above name them.
Mesh unitBoxMesh();
Mesh unitQuadMesh();

}  // namespace engine
