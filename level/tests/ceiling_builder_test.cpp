// Ceilings over a generated level: one per floor the builder made, facing down at the set
// height, kept apart from the builder's own children, and made anew after a rebuild.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "level/ceiling_builder.h"
#include "level/level_components.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/test_engine.h"

namespace level {
namespace {

using engine::Vec3;

// Every test starts from a level that is already built and covered: SetUp loads both components
// and runs the one frame in which they start.
struct CeilingScene : testing::Test {
    engine::TestEngine test;

    void SetUp() override {
        // Component types and assets have to exist before the scene text that names them is loaded
        // and run.
        registerLevelComponents(test->components());
        test.writeAsset("materials/floor.json", R"({"color": [1, 1, 1, 1]})");
        test.writeAsset("materials/ceiling.json", R"({"color": [0.5, 0.5, 0.5, 1]})");
        test.writeAsset("templates/wall.json", R"({"object": {"name": "Wall"}})");
        const auto loaded = test.loadSceneText(R"({"objects": [
            {"name": "Dungeon", "components": [{"type": "DungeonCreator", "fields": {
              "dungeonWidth": 60, "dungeonLength": 40, "roomWidthMin": 8, "roomLengthMin": 8,
              "maxIterations": 10, "corridorWidth": 2, "material": "materials/floor.json",
              "roomBottomCornerModifier": 0.1, "roomTopCornerMidifier": 0.9, "roomOffset": 1,
              "wallVertical": "templates/wall.json", "wallHorizontal": "templates/wall.json"}}]},
            {"name": "Ceilings", "components": [{"type": "CeilingBuilder", "fields": {
              "level": "Dungeon", "height": 2.5, "material": "materials/ceiling.json"}}]}]})");
        ASSERT_TRUE(loaded) << loaded.error();
        // The builder draws its layout in the first frame, so the seed must be set before that
        // frame to make the layout repeatable.
        test->random().reseed(31);
        test.runFrames(1);
        ASSERT_EQ(test.errorCount(), 0u) << test.logText();
    }

    /// The builder's floors (its children with a mesh), in its order.
    std::vector<engine::ObjectRef> floors() {
        std::vector<engine::ObjectRef> found;
        for (const engine::ObjectRef& child : test->findObject("Dungeon")->children()) {
            // The wall container has no mesh holder and drops out here, which keeps the floors'
            // indices in step with the ceilings'.
            if (!child->findComponent<engine::MeshHolder>().empty())
                found.push_back(child);
        }
        return found;
    }
    // Nothing is filtered out, so a stray child under "Ceilings" shows up as a wrong count.
    std::vector<engine::ObjectRef> ceilings() { return test->findObject("Ceilings")->children(); }
};

/// The outward normal of a mesh's first triangle (clockwise seen from the front).
Vec3 firstFaceNormal(const engine::Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    const auto a = static_cast<std::size_t>(t[0]);
    const auto b = static_cast<std::size_t>(t[1]);
    const auto c = static_cast<std::size_t>(t[2]);
    // Edges of 8 and 10 units give a cross product of length 80; normalizing makes it comparable
    // with a unit axis. Swapping b and c flips the sign, so the result tells up from down.
    return Vec3::cross(v[b] - v[a], v[c] - v[a]).normalized();
}

TEST_F(CeilingScene, EveryFloorGetsADownwardCeilingOverTheSameRectangle) {
    const auto floorObjects = floors();
    const auto ceilingObjects = ceilings();
    // At least three floors means two rooms and the corridor between them, so both kinds are
    // covered.
    ASSERT_GT(floorObjects.size(), 2u);
    // The loop indexes the ceilings by floor number, so unequal counts must end the test first.
    ASSERT_EQ(ceilingObjects.size(), floorObjects.size());
    for (std::size_t i = 0; i < floorObjects.size(); ++i) {
        const engine::Mesh& floor = floorObjects[i]->findComponent<engine::MeshHolder>()->mesh();
        const engine::Mesh& ceiling =
            ceilingObjects[i]->findComponent<engine::MeshHolder>()->mesh();
        EXPECT_EQ(firstFaceNormal(floor), Vec3(0, 1, 0)) << "the floors face up";
        EXPECT_EQ(firstFaceNormal(ceiling), Vec3(0, -1, 0)) << ceilingObjects[i]->name();
        // Dropping the four letters of "Mesh" leaves the corner: "Mesh(3.0, 4.0)" pairs with
        // "Ceiling(3.0, 4.0)".
        EXPECT_EQ(ceilingObjects[i]->name(), "Ceiling" + floorObjects[i]->name().substr(4));
        EXPECT_EQ(ceiling.bounds().min, floor.bounds().min + Vec3(0, 2.5f, 0));
        EXPECT_EQ(ceiling.bounds().max, floor.bounds().max + Vec3(0, 2.5f, 0));
        // The floor material has red 1 and the ceiling material 0.5, so a mixed-up material fails
        // here.
        EXPECT_FLOAT_EQ(
            ceilingObjects[i]->findComponent<engine::MeshRenderer>()->material().color.r, 0.5f);
    }
    // The builder's children are its floors and "WallParent", nothing else.
    EXPECT_EQ(test->findObject("Dungeon")->childCount(), floorObjects.size() + 1);
}

TEST_F(CeilingScene, ARebuildFollowedByCreateCeilingsCoversTheNewLayoutOnly) {
    // The order matters: the ceilings are made from the floors that exist at the call, so the
    // level has to be rebuilt first.
    test->findObject("Dungeon")->findComponent<DungeonCreator>()->CreateDungeon();
    test->findObject("Ceilings")->findComponent<CeilingBuilder>()->CreateCeilings();
    const auto floorObjects = floors();
    const auto ceilingObjects = ceilings();
    // Ceilings left over from the first layout would add to the count and fail here.
    ASSERT_EQ(ceilingObjects.size(), floorObjects.size());
    for (std::size_t i = 0; i < floorObjects.size(); ++i) {
        EXPECT_EQ(ceilingObjects[i]->findComponent<engine::MeshHolder>()->mesh().bounds().min.x,
                  floorObjects[i]->findComponent<engine::MeshHolder>()->mesh().bounds().min.x);
    }
}

}  // namespace
}  // namespace level
