#include <gtest/gtest.h>

#include <cmath>

#include "platform/graphics/camera_view.h"
#include "platform/graphics/world_placement.h"
#include "platform/render/render_components.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

struct CameraScene : testing::Test {
    TestEngine test;
    CameraScene() { registerRenderComponents(test->components()); }

    Ref<Camera> camera(Vec3 position, Vec3 eulerDegrees, float fieldOfView = 60.0f) {
        ObjectRef eye = test.createObject("Eye", position);
        eye->setRotation(Rotation::fromEuler(eulerDegrees));
        Ref<Camera> made = test.add<Camera>(eye);
        made->fieldOfView = fieldOfView;
        return made;
    }
};

// The projection and the engine's screen rays are two separate computations of one camera
// model: a point along the ray through a pixel must project back onto that pixel.
TEST_F(CameraScene, ProjectionSendsPointsOfAScreenRayBackToItsPixel) {
    struct Case {
        Vec3 position;
        Vec3 euler;
        float fieldOfView;
        Vec2 screen;
        Vec2 pixel;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 60, {1280, 720}, {640, 360}},
        {{0, 0, 0}, {0, 0, 0}, 60, {1280, 720}, {0, 0}},
        {{3, 2, -5}, {20, 45, 0}, 75, {800, 600}, {700, 100}},
        {{-10, 1.7f, 4}, {-30, 200, 10}, 40, {300, 900}, {12, 850}},
        {{0, 50, 0}, {90, 0, 0}, 90, {1920, 1080}, {1500, 900}},
    };
    for (const Case& c : cases) {
        const Ref<Camera> eye = camera(c.position, c.euler, c.fieldOfView);
        const CameraView view = cameraViewOf(eye.get(), c.screen);
        const CameraRay ray = eye->rayThroughScreenPoint(c.pixel, c.screen);
        for (const float distance : {1.0f, 7.5f, 300.0f}) {
            const auto pixel = screenPointOf(view, ray.origin + ray.direction * distance, c.screen);
            ASSERT_TRUE(pixel.has_value());
            EXPECT_NEAR(pixel->x, c.pixel.x, 0.05f) << "fov " << c.fieldOfView;
            EXPECT_NEAR(pixel->y, c.pixel.y, 0.05f) << "fov " << c.fieldOfView;
        }
        eye->object().setActive(false);
    }
}

TEST_F(CameraScene, ViewVolumeKeepsWhatIsAheadAndDropsWhatIsBehindOrBeyond) {
    const Ref<Camera> eye = camera({0, 0, 0}, {0, 0, 0});
    eye->farClip = 100.0f;
    const CameraView view = cameraViewOf(eye.get(), {1280, 720});
    EXPECT_TRUE(view.mayShow({{0, 0, 10}, 1}));
    EXPECT_FALSE(view.mayShow({{0, 0, -10}, 1}));     // behind
    EXPECT_TRUE(view.mayShow({{0, 0, -10}, 10.5f}));  // behind but reaching past the eye
    EXPECT_FALSE(view.mayShow({{0, 0, 120}, 5}));     // beyond the far clip
    EXPECT_FALSE(view.mayShow({{60, 0, 10}, 1}));     // far off to the right
    EXPECT_FALSE(screenPointOf(view, {0, 0, -1}, {1280, 720}).has_value());
}

TEST_F(CameraScene, UnusableSettingsStillGiveAFiniteView) {
    const Ref<Camera> eye = camera({0, 0, 0}, {0, 0, 0});
    eye->fieldOfView = 0.0f;
    eye->nearClip = -1.0f;
    eye->farClip = -5.0f;
    const CameraView view = cameraViewOf(eye.get(), {0, 0});
    for (const float value : view.viewProjection.values)
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_TRUE(view.mayShow({{0, 0, 0.0015f}, 0.0001f}));  // between the clips that were made up
}

// Hand-worked: the parent stands at (10, 0, 0), turned 90 degrees about y (so its +x points
// along world -z) and stretched 2 times along its own x; a child 1 along the parent's x and
// 1 up therefore stands at (10, 1, -2), and the child's own x axis is 2 long along -z.
TEST_F(CameraScene, WorldPlacementComposesRotatedUnequalScales) {
    ObjectRef parent = test.createObject("Parent", {10, 0, 0});
    parent->setRotation(Rotation::angleAxis(90, Vec3::up()));
    parent->setLocalScale({2, 1, 1});
    ObjectRef child = test.createObject("Child", {}, parent);
    child->setLocalPosition({1, 1, 0});
    const Matrix4 world = worldMatrixOf(*child);
    const Vec3 origin = world.transformPoint({0, 0, 0});
    EXPECT_NEAR(origin.x, 10, 1e-5f);
    EXPECT_NEAR(origin.y, 1, 1e-5f);
    EXPECT_NEAR(origin.z, -2, 1e-5f);
    const Vec3 xAxis = world.transformDirection({1, 0, 0});
    EXPECT_NEAR(xAxis.x, 0, 1e-5f);
    EXPECT_NEAR(xAxis.z, -2, 1e-5f);
    EXPECT_GT(world.linearDeterminant(), 0.0f);
    child->setLocalScale({-1, 1, 1});
    EXPECT_LT(worldMatrixOf(*child).linearDeterminant(), 0.0f);
}

}  // namespace
}  // namespace engine
