/*
 * Checks the meshes that makeBlockMesh builds and those read from JSON files, from the geometry
 * itself to the errors for bad input. The file tests write their assets into a TestEngine, then
 * load them directly or through objects that carry a MeshFile component, which hands its mesh to
 * the MeshHolder on the same object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/graphics_components.h"
#include "platform/graphics/mesh_file.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/render_components.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

using testing::HasSubstr;

TEST(BlockMesh, HasSixOutwardFacesOfTheGivenSize) {
    const Mesh block = makeBlockMesh({2, 4, 6});
    // Four corners for each of the six faces, not eight shared ones, and two triangles per face.
    // The block is centred on the origin, so size (2, 4, 6) reaches from -1, -2, -3 to 1, 2, 3.
    EXPECT_EQ(block.vertices().size(), 24u);
    EXPECT_EQ(block.textureCoordinates().size(), 24u);
    EXPECT_EQ(block.triangleCount(), 12u);
    EXPECT_EQ(block.bounds(), (Bounds{{-1, -2, -3}, {1, 2, 3}}));
    // Clockwise seen from outside: (b - a) x (c - a) points away from the centre, and every
    // face direction comes up twice (two triangles per face).
    std::vector<Vec3> outward;
    const auto& v = block.vertices();
    const auto& t = block.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vec3 a = v[static_cast<std::size_t>(t[i])];
        const Vec3 b = v[static_cast<std::size_t>(t[i + 1])];
        const Vec3 c = v[static_cast<std::size_t>(t[i + 2])];
        const Vec3 normal = Vec3::cross(b - a, c - a).normalized();
        // With the centre at the origin, the triangle's middle is itself a direction outward, so a
        // positive dot product means the normal points away from the block.
        EXPECT_GT(Vec3::dot(normal, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3;
        outward.push_back(normal);
    }
    for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, -1, 0},
                            Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
        // Six directions found twice each account for all 12 triangles, so no slanted or missing
        // face can go unnoticed.
        EXPECT_EQ(std::count(outward.begin(), outward.end(), axis), 2);
    }
}

struct MeshFiles : testing::Test {
    TestEngine test;
    MeshFiles() {
        registerRenderComponents(test->components());
        registerGraphicsComponents(test->components());
    }
};

TEST_F(MeshFiles, CopiesOfATemplateShareTheFilesMesh) {
    test.writeAsset("meshes/quad.json",
                    R"({"vertices": [[0, 0, 1], [1, 0, 1], [0, 0, 0], [1, 0, 0]],
        "textureCoordinates": [[0, 1], [1, 1], [0, 0], [1, 0]], "triangles": [0, 1, 2, 2, 1, 3]})");
    test.writeAsset("templates/tile.json", R"({"object": {"name": "Tile", "components": [
        {"type": "MeshHolder"}, {"type": "MeshFile", "fields": {"mesh": "meshes/quad.json"}}]}})");
    const auto tile = test->assets().load<ObjectTemplate>("templates/tile.json").value();
    const ObjectRef a = test->copy(tile, {0, 0, 0}, Rotation::identity());
    const ObjectRef b = test->copy(tile, {5, 0, 0}, Rotation::identity());
    test.runFrames(1);
    ASSERT_EQ(test.errorCount(), 0u) << test.logText();
    const Mesh& first = a->findComponent<MeshHolder>()->mesh();
    // Compares addresses, not contents: two equal meshes loaded separately would fail here.
    EXPECT_EQ(&first, &b->findComponent<MeshHolder>()->mesh());
    EXPECT_EQ(first.triangleCount(), 2u);
    // The bounds are in the mesh's own space, so the copy standing at x = 5 does not affect them.
    EXPECT_EQ(first.bounds(), (Bounds{{0, 0, 0}, {1, 0, 1}}));
}

TEST_F(MeshFiles, BadMeshFilesAreRefusedWithTheirPlace) {
    // Each text is paired with a fragment its error must contain, mostly the JSON path of the
    // faulty value. In the fifth case, for example, index 1 is out of range because a single
    // vertex allows only index 0.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"block": [1, -2, 1]})", "meshes/bad.json: /block: expected a block size"},
        {R"({"block": [1, 1]})", "/block: expected [x, y, z]"},
        {R"({"block": [1, 1, 1], "triangles": []})", "no other keys than \"block\""},
        {R"({"vertices": [[0, 0, 0]]})", "needs \"vertices\" and \"triangles\""},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", "/triangles: "},
        {R"({"vertices": [[0, 0, 0]], "textureCoordinates": [], "triangles": [0, 0, 0], "colour": 1})",
         "/colour: unknown key"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0]], "textureCoordinates": [[0, 0]], "triangles": []})",
         "/textureCoordinates: "},
        {R"([1, 2])", "expected a mesh record"},
    };
    for (const auto& [text, message] : cases) {
        test.writeAsset("meshes/bad.json", text);
        // Each case rewrites the same path, so the assets are cleared to keep an earlier result
        // from standing in for the new text.
        test->assets().clear();
        const auto loaded = test->assets().load<MeshAsset>("meshes/bad.json");
        ASSERT_FALSE(loaded.ok()) << text;
        EXPECT_THAT(loaded.error(), HasSubstr(message)) << text;
    }
}

TEST_F(MeshFiles, AMeshFileWithoutAHolderStopsItsStartWithOneError) {
    test.writeAsset("meshes/block.json", R"({"block": [1, 1, 1]})");
    ASSERT_TRUE(test.loadSceneText(R"({"objects": [{"name": "Lonely", "components": [
        {"type": "MeshFile", "fields": {"mesh": "meshes/block.json"}}]}]})"));
    // The scene itself loads without complaint; the missing holder is reported only once frames
    // run. The second frame shows that the error is not repeated.
    test.runFrames(2);
    EXPECT_EQ(test.errorCount("has no MeshHolder"), 1u) << test.logText();
}

}  // namespace
}  // namespace engine
