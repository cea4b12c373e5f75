/*
 * Loads a mesh from a data document, given either as a block size or as explicit geometry, and
 * generates the block's geometry. The load refuses unknown keys first, then passes the root to
 * readBlock or readGeometry; both end in shared, which wraps the finished mesh as a shared
 * constant asset. One MeshReader per load gives the field readers their context and words the
 * messages about a node. Problems in the data come back as failed outcomes, including the
 * invalid_argument exceptions that the mesh setters throw while explicit geometry is read.
 */
#include "platform/graphics/mesh_asset.h"

#include <array>
#include <stdexcept>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/field_traits.h"

namespace engine {
namespace {

/// Reads a mesh file's members; messages name the mesh file.
class MeshReader final : public LoadContext {
  public:
    // Keeps only a reference, so the source must outlive the reader; load meets this by holding
    // the reader as a local.
    explicit MeshReader(const AssetSource& source) : source_(source) {}
    const std::string& sourceName() const override { return source_.relativePath(); }
    Outcome<ObjectRef> findObject(const DataNode& node) override {
        // The failure is rewrapped through its message because this method returns another outcome
        // type than problem does.
        return Outcome<ObjectRef>::failure(problem(node, "a mesh refers to no objects").error());
    }
    AssetLibrary& assets() override { return source_.library(); }
    const ComponentRegistry& components() const override { return source_.engine().components(); }

  private:
    const AssetSource& source_;
};

using Result = Outcome<std::shared_ptr<const MeshAsset>>;

// Takes the mesh by value so that callers can move their lists in without copying vertices.
Result shared(Mesh mesh) {
    return std::shared_ptr<const MeshAsset>(
        std::make_shared<MeshAsset>(MeshAsset{std::make_shared<Mesh>(std::move(mesh))}));
}

Result readBlock(const DataNode& node, MeshReader& reader) {
    Vec3 size;
    if (auto read = FieldTraits<Vec3>::read(node, size, reader); !read)
        return Result::failure(read.error());
    // A side of 0 passes: (4, 0, 4) is a flat plate whose top and bottom coincide and whose four
    // other faces have no area.
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
        return Result::failure(reader.mismatch(node, "a block size with no negative side").error());
    return shared(makeBlockMesh(size));
}

Result readGeometry(const DataNode& root, MeshReader& reader) {
    std::vector<Vec3> vertices;
    std::vector<Vec2> coordinates;
    std::vector<std::int32_t> triangles;
    const std::optional<DataNode> vertexNode = root.member("vertices");
    const std::optional<DataNode> triangleNode = root.member("triangles");
    if (!vertexNode || !triangleNode) {
        return Result::failure(
            reader.problem(root, "a mesh needs \"vertices\" and \"triangles\" (or a \"block\")")
                .error());
    }
    if (auto read = FieldTraits<std::vector<Vec3>>::read(*vertexNode, vertices, reader); !read)
        return Result::failure(read.error());
    if (auto read = FieldTraits<std::vector<std::int32_t>>::read(*triangleNode, triangles, reader);
        !read) {
        return Result::failure(read.error());
    }
    // Texture coordinates are optional; without the key the list stays empty and is still handed
    // to the mesh below.
    const std::optional<DataNode> coordinateNode = root.member("textureCoordinates");
    if (coordinateNode) {
        if (auto read = FieldTraits<std::vector<Vec2>>::read(*coordinateNode, coordinates, reader);
            !read) {
            return Result::failure(read.error());
        }
    }
    Mesh mesh;
    // Each setter checks what it gets against what is there; its message says what is wrong.
    const auto refused = [&](const DataNode& node, const std::invalid_argument& error) {
        return Result::failure(reader.problem(node, error.what()).error());
    };
    // The vertices go in first, since the later setters check their lists against what the mesh
    // already holds. Each setter has a try block of its own so that the message points at the node
    // its list came from.
    try {
        mesh.setVertices(std::move(vertices));
    } catch (const std::invalid_argument& error) {
        return refused(*vertexNode, error);
    }
    try {
        mesh.setTextureCoordinates(std::move(coordinates));
    } catch (const std::invalid_argument& error) {
        return refused(*coordinateNode, error);
    }
    try {
        mesh.setTriangles(std::move(triangles));
    } catch (const std::invalid_argument& error) {
        return refused(*triangleNode, error);
    }
    return shared(std::move(mesh));
}

}  // namespace

Result AssetTraits<MeshAsset>::load(const AssetSource& source) {
    auto document = source.readDocument();
    if (!document)
        return Result::failure(document.error());
    MeshReader reader(source);
    const DataNode root = document.value().root();
    if (!root.isRecord())
        return Result::failure(reader.mismatch(root, "a mesh record").error());
    // Runs before any content is read, so a misspelt key is reported at its own node instead of
    // being ignored or showing up as a missing member.
    for (const std::string& key : root.keys()) {
        if (key != "block" && key != "vertices" && key != "textureCoordinates" &&
            key != "triangles") {
            return Result::failure(
                reader
                    .problem(*root.member(key),
                             "unknown key; a mesh has \"block\", or \"vertices\", "
                             "\"textureCoordinates\" and \"triangles\"")
                    .error());
        }
    }
    if (const std::optional<DataNode> block = root.member("block")) {
        // With unknown keys already refused, this catches a block mixed with explicit geometry,
        // which would leave two descriptions of one mesh.
        if (root.size() != 1) {
            return Result::failure(
                reader.problem(root, "a block mesh has no other keys than \"block\"").error());
        }
        return readBlock(*block, reader);
    }
    return readGeometry(root, reader);
}

// Builds the block centred on the origin, with four corners of its own for each of the six faces:
// 24 vertices and 36 indices. Corners are not shared between faces because each face maps the
// whole texture, so one position needs different coordinates on different faces.
Mesh makeBlockMesh(Vec3 size) {
    struct Face {
        Vec3 outward;
        Vec3 up;  ///< as seen by someone looking at the face from outside
    };
    static constexpr std::array<Face, 6> kFaces{{{{0, 1, 0}, {0, 0, 1}},
                                                 {{0, -1, 0}, {0, 0, 1}},
                                                 {{1, 0, 0}, {0, 1, 0}},
                                                 {{-1, 0, 0}, {0, 1, 0}},
                                                 {{0, 0, 1}, {0, 1, 0}},
                                                 {{0, 0, -1}, {0, 1, 0}}}};
    const Vec3 half = size * 0.5f;
    std::vector<Vec3> vertices;
    std::vector<Vec2> coordinates;
    std::vector<std::int32_t> triangles;
    for (const Face& face : kFaces) {
        // The viewer looks along -outward; in this world right = up x forward.
        const Vec3 right = Vec3::cross(face.up, -face.outward);
        const auto corner = [&](float across, float along) {
            // The sum has -1 or 1 on each axis, and half then stretches it axis by axis. For size
            // (2, 4, 6) the top face has right = (1, 0, 0), so its top left corner is (-1, 1, 1)
            // before scaling and (-1, 2, 3) after.
            return Vec3::scale(face.outward + right * across + face.up * along, half);
        };
        const auto first = static_cast<std::int32_t>(vertices.size());
        // Top left, top right, bottom left, bottom right, as the level's floors.
        vertices.insert(vertices.end(),
                        {corner(-1, 1), corner(1, 1), corner(-1, -1), corner(1, -1)});
        coordinates.insert(coordinates.end(), {{0, 1}, {1, 1}, {0, 0}, {1, 0}});
        // Two triangles that share the diagonal from top right to bottom left, both clockwise as
        // seen from outside; changing the order in one would turn it to face inwards. The offset
        // moves them to this face's corners, so the second face uses 4, 5, 6, 6, 5, 7.
        for (const std::int32_t index : {0, 1, 2, 2, 1, 3})
            triangles.push_back(first + index);
    }
    Mesh mesh;
    // Same order as in readGeometry: the vertices must be there before the lists that are checked
    // against them.
    mesh.setVertices(std::move(vertices));
    mesh.setTextureCoordinates(std::move(coordinates));
    mesh.setTriangles(std::move(triangles));
    return mesh;
}

}  // namespace engine
