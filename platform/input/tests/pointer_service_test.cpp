#include "platform/input/pointer_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_service.h"
#include "platform/input/render_bounds_picker.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_components.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

/// Notes each pointer call as "<frame> over" or "<frame> leave".
class PointerProbe : public Component {
  public:
    void onPointerOver() override { note("over"); }
    void onPointerLeave() override { note("leave"); }
    Calls calls;

  private:
    void note(const char* what) {
        calls.push_back(std::to_string(engine().time().frameIndex()) + " " + what);
    }
};

// A camera at the origin looking along +z, on the default screen; boxes on its axis.
struct PointerTest : testing::Test {
    TestEngine test{TestEngineOptions{.inputServices = true}};
    static constexpr Vec2 kMiddle{960.0f, 540.0f};

    PointerTest() {
        registerRenderComponents(test->components());
        test.createObject("Eye")->addComponent<Camera>();
    }

    /// A unit box at `position` that is drawn and notes its pointer calls.
    Ref<PointerProbe> box(const std::string& name, Vec3 position) {
        ObjectRef object = test.createObject(name, position);
        auto mesh = std::make_shared<Mesh>();
        mesh->setVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
        object->addComponent<MeshHolder>()->setMesh(mesh);
        object->addComponent<MeshRenderer>();
        return test.add<PointerProbe>(object);
    }
    void pointAt(Vec2 pixel) {
        test->service<InputService>().queue(PointerPositionEvent{pixel.x, pixel.y});
    }
};

TEST_F(PointerTest, OverEveryFrameWhileOverThenOneLeave) {
    Ref<PointerProbe> probe = box("Box", {0, 0, 5});
    test.runFrames(2);  // no pointer position yet: nothing is pointed at
    pointAt(kMiddle);
    test.runFrames(2);
    pointAt({0.0f, 0.0f});  // top left: past the box
    test.runFrames(2);
    EXPECT_EQ(probe->calls, (Calls{"3 over", "4 over", "5 leave"}));

    // With the cursor locked the ray goes through the middle, wherever the pointer was.
    test->service<InputService>().state().setCursorLocked(true);
    test.runFrames(1);
    EXPECT_EQ(probe->calls.back(), "7 over");
    EXPECT_EQ(test->service<PointerService>().pointedAt(), probe->objectRef());
}

TEST_F(PointerTest, TheNearestOfTwoGetsItAndTheOneBehindWhenItGoes) {
    Ref<PointerProbe> far = box("Far", {0, 0, 8});
    Ref<PointerProbe> near = box("Near", {0, 0, 4});
    pointAt(kMiddle);
    test.runFrames(1);
    near->object().setActive(false);
    test.runFrames(1);
    near->object().setActive(true);
    test.runFrames(1);
    near->setEnabled(false);  // another component of the object may still take it; this one not
    test.runFrames(1);
    EXPECT_EQ(near->calls, (Calls{"1 over", "2 leave", "3 over", "4 leave"}));
    EXPECT_EQ(far->calls, (Calls{"2 over", "3 leave"}));
}

TEST_F(PointerTest, ADestroyedObjectHearsNothingMoreAndTheOneBehindTakesOver) {
    Ref<PointerProbe> far = box("Far", {0, 0, 8});
    Ref<PointerProbe> near = box("Near", {0, 0, 4});
    pointAt(kMiddle);
    test.runFrames(1);
    Calls nearCalls;
    near->calls.swap(nearCalls);
    test->destroyNow(near->objectRef());
    test.runFrames(2);
    EXPECT_EQ(nearCalls, (Calls{"1 over"}));
    EXPECT_EQ(far->calls, (Calls{"2 over", "3 over"}));
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST(RenderBoundsPicker, RaysEnterBoxesWhereWorkedOutByHand) {
    const Bounds box{{-1, -1, 4}, {1, 1, 6}};
    const Vec3 ahead{0, 0, 1};
    const struct {
        CameraRay ray;
        float maxDistance;
        std::optional<float> entry;
    } cases[] = {
        {{{0, 0, 0}, ahead}, 100.0f, 4.0f},
        {{{0.5f, 0.5f, 0}, ahead}, 100.0f, 4.0f},
        {{{0, 0, 0}, Vec3{3, 0, 4}.normalized()}, 100.0f, std::nullopt},  // passes beside
        {{{0, 0, 0}, Vec3{1, 0, 4}.normalized()}, 100.0f, std::sqrt(17.0f)},
        {{{0, 2, 0}, ahead}, 100.0f, std::nullopt},   // parallel, above
        {{{0, 0, 10}, ahead}, 100.0f, std::nullopt},  // behind the origin
        {{{0, 0, 5}, ahead}, 100.0f, std::nullopt},   // starts inside
        {{{0, 0, 0}, ahead}, 3.5f, std::nullopt},     // out of reach
    };
    for (const auto& c : cases) {
        const std::optional<float> entry = rayEntersBox(c.ray, box, c.maxDistance);
        ASSERT_EQ(entry.has_value(), c.entry.has_value()) << c.ray.direction.x;
        if (entry) {
            EXPECT_NEAR(*entry, *c.entry, 1e-5f);
        }
    }
}

TEST(RenderBoundsPicker, WorldBoundsFollowPositionRotationAndScale) {
    TestEngine test;
    ObjectRef object = test.createObject("Crate", {10, 0, 0});
    object->setLocalScale(2.0f);
    object->setRotation(Rotation::angleAxis(45.0f, Vec3::up()));
    Mesh mesh;
    mesh.setVertices({{-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}});
    const Bounds bounds = worldBounds(*object, mesh);
    const float half = std::sqrt(2.0f);  // the scaled box's half diagonal on the ground
    EXPECT_NEAR(bounds.min.x, 10.0f - half, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 10.0f + half, 1e-5f);
    EXPECT_NEAR(bounds.min.z, -half, 1e-5f);
    EXPECT_NEAR(bounds.min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
