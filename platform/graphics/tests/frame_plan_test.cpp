/*
 * Checks what planFrame() puts into a FramePlan: how drawn objects are grouped into batches, which
 * camera is shown, what is culled, which lights reach an object, and the ambient light and lines.
 * A test builds a small scene through the FrameScene helpers, then calls plan(), which runs one
 * engine frame before planning. Later changes to a started scene are mostly read by calling
 * planFrame() directly. Nothing is drawn here; the plan is compared as plain data.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/frame_plan.h"
#include "platform/lights/ambient_light.h"
#include "platform/lights/light_components.h"
#include "platform/lights/point_light_source.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_components.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

constexpr Vec2 kScreen{1280, 720};

/// A scene seen from above: a camera 40 up looking down on the ground around the origin,
/// a wall piece template drawn from a shared mesh file, and helpers to place things.
struct FrameScene : testing::Test {
    TestEngine test;
    FrameScene() {
        // Types are registered before any template is loaded, since the template names its
        // components by type.
        registerRenderComponents(test->components());
        registerLightComponents(test->components());
        test.writeAsset("meshes/block.json", R"({"primitive": "box"})");
        test.writeAsset("materials/wall.json", R"({"color": [0.5, 0.5, 0.5]})");
        test.writeAsset("materials/floor.json", R"({"color": [0.3, 0.3, 0.3]})");
        test.writeAsset("templates/wall.json", R"({"object": {"name": "Wall", "components": [
            {"type": "MeshHolder", "fields": {"mesh": "meshes/block.json"}},
            {"type": "MeshRenderer", "fields": {"material": "materials/wall.json"}}]}})");
    }

    Ref<Camera> camera(Vec3 position, int drawOrder = 0) {
        ObjectRef eye = test.createObject("Eye", position);
        eye->setRotation(Rotation::fromEuler({90, 0, 0}));  // looking down
        Ref<Camera> made = test.add<Camera>(eye);
        made->drawOrder = drawOrder;
        return made;
    }

    // Uses the walls' mesh file with another material, so walls and floors share a mesh but not a
    // batch. The flat scale makes a slab of the box.
    ObjectRef floor(const std::string& name, Vec3 position) {
        ObjectRef made = test.createObject(name, position);
        made->setLocalScale({4, 0.1f, 4});
        test.add<MeshHolder>(made)->setMesh(
            test->assets().load<Mesh>("meshes/block.json").value().shared());
        test.add<MeshRenderer>(made)->setMaterial(
            test->assets().load<Material>("materials/floor.json").value());
        return made;
    }

    void walls(int count) {
        const auto wall = test->assets().load<ObjectTemplate>("templates/wall.json").value();
        // Rows of 20 along x, one row per unit of z: copy 45 stands at x = -5, z = 2. Even 200
        // copies fill only ten rows and stay in the camera's view.
        for (int i = 0; i < count; ++i) {
            test->copy(wall, {static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20)},
                       Rotation::identity());
        }
    }

    ObjectRef lamp(Vec3 position, float range) {
        ObjectRef made = test.createObject("Lamp", position);
        test.add<PointLightSource>(made)->range = range;
        return made;
    }

    // Use this after creating objects; a second call runs another engine frame as well.
    FramePlan plan() {
        test.runFrames(1);  // components start, meshes are handed out
        return planFrame(test.engine(), kScreen);
    }
};

std::size_t instanceCount(const FramePlan& plan) {
    std::size_t count = 0;
    for (const DrawBatch& batch : plan.batches)
        count += batch.instances.size();
    return count;
}

TEST_F(FrameScene, CopiesOfATemplateShareOneBatchHoweverManyThereAre) {
    camera({0, 40, 5});
    for (const int count : {20, 200}) {
        // Adds only what is missing: 20 walls in the first round, 180 in the second, so the scene
        // holds exactly count.
        walls(count - static_cast<int>(test->findComponents<MeshHolder>().size()));
        const FramePlan frame = plan();
        ASSERT_EQ(frame.batches.size(), 1u);
        EXPECT_EQ(frame.batches[0].instances.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(frame.culledInstances, 0u);
    }
}

TEST_F(FrameScene, ADifferentLookOrAMirroredPlacementMakesABatchOfItsOwn) {
    camera({0, 40, 5});
    walls(10);
    floor("Floor", {0, 0, 0});  // the same mesh file, another material
    auto renderers = test->findComponents<MeshRenderer>();
    FramePlan frame = plan();
    EXPECT_EQ(frame.batches.size(), 2u);

    // Each change goes through one renderer or its object, and the walls left alone must keep
    // their common look.
    renderers[3]->material().color = Color::fromBytes(255, 0, 0);  // tint one wall
    renderers[4]->object().setLocalScale({-1, 1, 1});              // mirror another
    renderers[5]->material().worldSize = 2.0f;                     // lay one in world space
    renderers[6]->material().emission = 0.5f;                      // make one glow
    frame = planFrame(test.engine(), kScreen);
    // Ten walls less the four changed leave six in one batch; the four changed ones and the floor
    // make five more, so six batches and eleven instances in all.
    ASSERT_EQ(frame.batches.size(), 6u);
    EXPECT_EQ(frame.batches[0].instances.size(), 6u);
    EXPECT_FALSE(frame.batches[0].mirrored);
    EXPECT_EQ(instanceCount(frame), 11u);
    std::size_t worldLaid = 0;
    std::size_t glowing = 0;
    for (const DrawBatch& batch : frame.batches) {
        worldLaid += batch.material.worldSize == 2.0f ? batch.instances.size() : 0;
        glowing += batch.material.emission == 0.5f ? batch.instances.size() : 0;
    }
    EXPECT_EQ(worldLaid, 1u);
    EXPECT_EQ(glowing, 1u);
    std::size_t mirrored = 0;
    for (const DrawBatch& batch : frame.batches)
        mirrored += batch.mirrored ? batch.instances.size() : 0;
    EXPECT_EQ(mirrored, 1u);
}

TEST_F(FrameScene, TheCameraWithTheHighestDrawOrderIsTheOneShown) {
    const Ref<Camera> low = camera({0, 40, 0}, 0);
    const Ref<Camera> high = camera({100, 40, 0}, 1);
    EXPECT_FLOAT_EQ(plan().camera->position.x, 100.0f);
    high->drawOrder = -1;  // as a climb sequence swaps them
    EXPECT_FLOAT_EQ(planFrame(test.engine(), kScreen).camera->position.x, 0.0f);
    // A camera with a lower draw order is shown once the other is disabled.
    low->setEnabled(false);
    EXPECT_FLOAT_EQ(planFrame(test.engine(), kScreen).camera->position.x, 100.0f);
    // With no enabled camera on an active object left, the plan holds none.
    high->object().setActive(false);
    EXPECT_FALSE(planFrame(test.engine(), kScreen).camera.has_value());
}

TEST_F(FrameScene, WhatLiesOutsideTheViewIsLeftOut) {
    camera({0, 40, 0});
    floor("Seen", {0, 0, 0});
    floor("Behind", {0, 60, 0});  // above the eye, which looks down
    floor("Aside", {500, 0, 0});
    const FramePlan frame = plan();
    EXPECT_EQ(instanceCount(frame), 1u);
    // Both dropped floors must show up in the count, the one behind the eye and the one far aside.
    EXPECT_EQ(frame.culledInstances, 2u);
}

// A lamp lights the floor under it and not the floor down the corridor: the dark floor gets no
// light at all, so only the ambient light reaches it.
TEST_F(FrameScene, ALitFloorGetsItsLampAndADarkFloorNone) {
    camera({10, 40, 0});
    floor("Lit", {0, 0, 0});
    floor("Dark", {20, 0, 0});
    lamp({0, 2, 0}, 6);
    lamp({0, 2, 300}, 6);  // out of view
    ObjectRef off = lamp({20, 2, 0}, 6);
    off->findComponent<PointLightSource>()->setEnabled(false);
    const FramePlan frame = plan();
    // Only the first lamp counts: the second is out of view and the third disabled.
    ASSERT_EQ(frame.lights.size(), 1u);
    ASSERT_EQ(frame.batches.size(), 1u);
    const auto& instances = frame.batches[0].instances;
    ASSERT_EQ(instances.size(), 2u);
    // Slots are indexes into frame.lights, filled from the front; kNoLight marks an unused one.
    // The dark floor's centre is 20 along x from the lamp, far beyond its range of 6.
    EXPECT_EQ(instances[0].lights[0], 0);
    EXPECT_EQ(instances[0].lights[1], kNoLight);
    EXPECT_EQ(instances[1].lights[0], kNoLight);
}

// A light slot is one byte, so a frame keeps 255 lights: those nearest the eye.
TEST_F(FrameScene, OfMoreLightsThanSlotsCanNameTheNearestAreKept) {
    camera({0, 40, 0});
    floor("Floor", {0, 0, 0});
    // Lamp 0 stands at x = 2.99 and lamp 299 at 0, straight under the eye. With 255 kept, the 45
    // farthest, 0 to 44, fall out.
    for (int i = 0; i < 300; ++i)  // the later a lamp, the nearer the eye
        lamp({static_cast<float>(299 - i) * 0.01f, 2, 0}, 6);
    const FramePlan frame = plan();
    ASSERT_EQ(frame.lights.size(), kMaxFrameLights);
    for (const FrameLight& light : frame.lights)
        EXPECT_LT(light.position.x, 2.555f);  // lamps 45..299, the ones over the floor's centre
    // Far more lamps reach the floor than it has slots, so every slot must name a kept light.
    for (const std::uint8_t slot : frame.batches.at(0).instances.at(0).lights)
        EXPECT_LT(slot, kMaxFrameLights);
}

TEST_F(FrameScene, TheScenesAmbientLightReplacesTheDimDefault) {
    camera({0, 40, 0});
    const Vec3 fallback = plan().ambient;
    EXPECT_GT(fallback.x, 0.0f);
    EXPECT_LT(fallback.x, 0.05f);  // dim: unlit places read as dark
    ObjectRef sky = test.createObject("Sky");
    Ref<AmbientLight> ambient = test.add<AmbientLight>(sky);
    ambient->color = Color::white();
    ambient->intensity = 0.5f;
    // White at intensity 0.5 gives 0.5 in the channel checked; plan() is used so that an engine
    // frame runs after the component is added.
    EXPECT_FLOAT_EQ(plan().ambient.y, 0.5f);
    // A negative intensity counts as zero instead of taking light away.
    ambient->intensity = -3.0f;
    EXPECT_FLOAT_EQ(planFrame(test.engine(), kScreen).ambient.y, 0.0f);
}

TEST_F(FrameScene, RenderersWithoutGeometryAreSkippedAndShownLinesKept) {
    camera({0, 40, 0});
    // Two ways to have nothing to draw: a holder with no mesh, and no holder at all.
    ObjectRef empty = test.createObject("NoMesh");
    test.add<MeshHolder>(empty);
    test.add<MeshRenderer>(empty);
    test.add<MeshRenderer>(test.createObject("NoHolder"));
    ObjectRef rope = test.createObject("Rope");
    Ref<LineRenderer> line = test.add<LineRenderer>(rope);
    line->setPoint(1, {0, 0, 5});
    // A disabled line renderer must add no segment, so only the rope's line remains.
    ObjectRef hidden = test.createObject("Hidden");
    test.add<LineRenderer>(hidden)->setEnabled(false);
    const FramePlan frame = plan();
    EXPECT_TRUE(frame.batches.empty());
    ASSERT_EQ(frame.lines.size(), 1u);
    EXPECT_FLOAT_EQ(frame.lines[0].end.z, 5.0f);
}

}  // namespace
}  // namespace engine
