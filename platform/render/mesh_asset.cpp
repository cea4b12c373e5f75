/*
 * Builds meshes from files and from two built-in shapes. A file either names a primitive, which is
 * generated here face by face, or lists its own geometry, which is read into plain vectors and
 * handed to the Mesh setters. Those setters do the checking between the lists, and what they throw
 * is turned into a load error. Both ways fill the mesh in the same order: vertices, texture
 * coordinates, triangles.
 */
#include "platform/render/mesh_asset.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/asset_file_context.h"
#include "platform/core/field_traits.h"

namespace engine {
namespace {

/// One face of a unit shape: its centre (half its outward axis) and two in-plane axes. Seen
/// from outside, `right` points right and `up` points up, so the corners wind clockwise like
/// the level's floors; in this engine's axes that means cross(right, up) = -outward.
struct BoxFace {
    // Zero for the flat quad, which puts the face through the origin; the side it faces follows
    // from `right` and `up` alone.
    Vec3 normal;
    Vec3 right;
    Vec3 up;
};

// Appends four corners and two triangles for one face. Corners are not shared between faces, so
// each face can carry the full 0 to 1 texture range; a box therefore has 24 vertices and 36
// indices.
void appendQuad(std::vector<Vec3>& vertices, std::vector<Vec2>& uvs,
                std::vector<std::int32_t>& triangles, const BoxFace& face) {
    // Taken before the corners are added, so that the indices point at this face's own: the second
    // face starts at 4 and gets 4, 5, 6, 6, 5, 7.
    const auto base = static_cast<std::int32_t>(vertices.size());
    // Half lengths give an edge of 1. For the top of the box the centre is (0, 0.5, 0) and the
    // first corner (-0.5, 0.5, 0.5).
    const Vec3 centre = face.normal * 0.5f;
    const Vec3 r = face.right * 0.5f;
    const Vec3 u = face.up * 0.5f;
    // Same corner order as the level floors: top-left, top-right, bottom-left, bottom-right.
    vertices.insert(vertices.end(), {centre - r + u, centre + r + u, centre - r - u, centre + r - u});
    // In corner order, with v going up along the face: the top-left corner gets (0, 1), the
    // bottom-right one (1, 0).
    uvs.insert(uvs.end(), {{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    // Both triangles run clockwise in the corner order above and share the diagonal from top-right
    // to bottom-left.
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
}

Mesh meshFromFaces(std::initializer_list<BoxFace> faces) {
    Mesh mesh;
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<std::int32_t> triangles;
    for (const BoxFace& face : faces) appendQuad(vertices, uvs, triangles, face);
    mesh.setVertices(std::move(vertices));
    mesh.setTextureCoordinates(std::move(uvs));
    mesh.setTriangles(std::move(triangles));
    return mesh;
}

}  // namespace

// For each face, swapping or negating just one in-plane axis would turn the winding round and make
// the face point inward.
Mesh unitBoxMesh() {
    const Vec3 x = Vec3::right(), y = Vec3::up(), z = Vec3::forward();
    return meshFromFaces({
        {y, x, z},     // top
        {-y, x, -z},   // bottom
        {-z, x, y},    // front (toward -z)
        {z, -x, y},    // back
        {x, z, y},     // right
        {-x, -z, y},   // left
    });
}

Mesh unitQuadMesh() {
    return meshFromFaces({{Vec3::zero(), Vec3::right(), Vec3::forward()}});
}

Outcome<std::shared_ptr<const Mesh>> AssetTraits<Mesh>::load(const AssetSource& source) {
    using Result = Outcome<std::shared_ptr<const Mesh>>;
    auto document = source.readDocument();
    if (!document)
        return Result::failure(document.error());
    AssetFileContext reader(source);
    const DataNode root = document.value().root();
    if (auto shape = reader.expectRecord(root, "a mesh record",
                                         {"primitive", "vertices", "textureCoordinates",
                                          "triangles"});
        !shape) {
        return Result::failure(shape.error());
    }

    // Handled before the lists are read, because a primitive brings its own geometry and would
    // leave any "vertices" beside it without effect; hence the demand for a single key.
    if (const auto primitive = root.member("primitive")) {
        if (root.keys().size() != 1) {
            return Result::failure(
                reader.problem(root, "a primitive mesh has no other keys").error());
        }
        if (primitive->isString() && primitive->text() == "box")
            return std::shared_ptr<const Mesh>(std::make_shared<Mesh>(unitBoxMesh()));
        if (primitive->isString() && primitive->text() == "quad")
            return std::shared_ptr<const Mesh>(std::make_shared<Mesh>(unitQuadMesh()));
        return Result::failure(reader.mismatch(*primitive, "\"box\" or \"quad\"").error());
    }

    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<std::int32_t> triangles;
    // A missing key counts as success and leaves its list empty, so a file without
    // "textureCoordinates" loads as an untextured mesh. `out` is a reference, and its type must
    // lose that before it can select the FieldTraits.
    const auto readList = [&](const char* key, auto& out) -> Outcome<void> {
        const auto node = root.member(key);
        if (!node)
            return Outcome<void>::success();
        return FieldTraits<std::remove_reference_t<decltype(out)>>::read(*node, out, reader);
    };
    // All three lists are read before the first result is looked at; when several are bad, the
    // error reported is the first in this order.
    for (auto read : {readList("vertices", vertices), readList("textureCoordinates", uvs),
                      readList("triangles", triangles)}) {
        if (!read)
            return Result::failure(read.error());
    }
    auto mesh = std::make_shared<Mesh>();
    // Each value may be well formed and still not fit the others, such as an index 4 with four
    // vertices. The setters throw for that, and the message is reported against the root because
    // no single key is at fault.
    try {
        mesh->setVertices(std::move(vertices));
        mesh->setTextureCoordinates(std::move(uvs));
        mesh->setTriangles(std::move(triangles));
    } catch (const std::exception& fault) {
        return Result::failure(reader.problem(root, fault.what()).error());
    }
    return std::shared_ptr<const Mesh>(std::move(mesh));
}

}  // namespace engine
