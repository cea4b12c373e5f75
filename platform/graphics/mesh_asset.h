#pragma once

#include <memory>

#include "platform/base/outcome.h"
#include "platform/core/asset_library.h"
#include "platform/core/asset_ref.h"
#include "platform/render/mesh.h"

namespace engine {

/// A mesh read from a file in the assets folder. Loaded once per path, so every object that
/// names the file shares one Mesh: the renderer draws them all with one call.
///
/// File forms (one of the two):
///     {"block": [x, y, z]}   a box of that size centred on the origin, each face with its
///                            own corners and texture coordinates from 0 to 1
///     {"vertices": [[x, y, z], ...], "textureCoordinates": [[u, v], ...],
///      "triangles": [i0, i1, i2, ...]}   as Mesh takes them; textureCoordinates optional
struct MeshAsset {
    std::shared_ptr<Mesh> mesh;
};

template <>
struct AssetTraits<MeshAsset> {
    static constexpr const char* kKind = "mesh";
    static Outcome<std::shared_ptr<const MeshAsset>> load(const AssetSource& source);
};

/// A box of `size` centred on the origin: 24 corners (4 per face), 12 triangles, clockwise
/// seen from outside. [Limit: each side >= 0]
Mesh makeBlockMesh(Vec3 size);

}  // namespace engine
