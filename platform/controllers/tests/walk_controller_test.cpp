#include <gtest/gtest.h>

#include <cmath>

#include "platform/controllers/tests/controller_scene.h"

namespace engine::testing {
namespace {

// What both kinds of controller must do alike.
class EitherController : public ::testing::TestWithParam<ControllerKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, EitherController,
                         ::testing::Values(ControllerKind::body, ControllerKind::capsule),
                         [](const ::testing::TestParamInfo<ControllerKind>& kind) {
                             return kind.param == ControllerKind::body ? "Body" : "Capsule";
                         });

TEST_P(EitherController, WalkingFollowsTheFacingAndRunningIsFaster) {
    for (const float facing : {0.0f, 90.0f, 225.0f}) {
        float distance[2] = {};
        for (const bool running : {false, true}) {
            ControllerScene scene(GetParam());
            scene.player->setRotation(Rotation::angleAxis(facing, Vec3::up()));
            const Vec3 start = scene.position();
            const Vec3 ahead = scene.player->forward();
            scene.press(Key::W);
            if (running)
                scene.press(Key::LeftShift);
            scene.run(1.0f);
            const Vec3 moved = scene.position() - start;
            distance[running] = moved.length();
            EXPECT_GT(Vec3::dot(moved, ahead), 0.99f * moved.length()) << facing;
            EXPECT_NEAR(moved.y, 0.0f, 0.05f) << facing;
            EXPECT_EQ(scene.controller->isRunning(), running);
        }
        // Walking at 4 m/s and running at 7 m/s, both after the keys' short ramp.
        EXPECT_GT(distance[0], 2.8f) << facing;
        EXPECT_LT(distance[0], 4.0f) << facing;
        EXPECT_GT(distance[1], 1.6f * distance[0]) << facing;
    }
}

TEST_P(EitherController, WalkingIntoAWallAtAnAngleSlidesAlongIt) {
    ControllerScene scene(GetParam());
    scene.box("Wall", {0.0f, 1.5f, 3.0f}, {40.0f, 3.0f, 2.0f});
    scene.player->setRotation(Rotation::angleAxis(45.0f, Vec3::up()));
    scene.press(Key::W);
    scene.run(2.0f);
    EXPECT_NEAR(scene.position().z, 1.5f, 0.05f) << "stopped by the wall's face at z = 2";
    // Along the wall at 4 m/s × cos 45°, nothing rubbed off: 5.66 m less the keys' ramp.
    EXPECT_GT(scene.position().x, 5.0f);
}

TEST_P(EitherController, JumpingLeavesTheGroundAndLandsOnlyOnce) {
    ControllerScene scene(GetParam());
    const float standing = scene.position().y;
    EXPECT_TRUE(scene.controller->isGrounded());
    scene.press(Key::Space);
    scene.run(0.1f);
    scene.release(Key::Space);
    scene.run(0.2f);
    EXPECT_GT(scene.position().y, standing + 0.6f);
    EXPECT_FALSE(scene.controller->isGrounded());

    // A second press in the air does nothing: the peak of one jump is about a metre.
    scene.press(Key::Space);
    float highest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        scene.run(ControllerScene::kFrame);
        highest = std::max(highest, scene.position().y - standing);
    }
    EXPECT_LT(highest, 1.15f);
    EXPECT_NEAR(scene.position().y, standing, 0.03f);
    EXPECT_TRUE(scene.controller->isGrounded());
}

TEST_P(EitherController, SwitchedOffItNeitherMovesNorLooksUntilSwitchedOn) {
    ControllerScene scene(GetParam());
    scene.press(Key::W);
    scene.run(0.5f);
    scene.controller->setEnabled(false);
    scene.run(0.1f);
    const Vec3 stopped = scene.position();
    const float yaw = scene.yaw();
    scene.moveMouse(200.0f, 50.0f);
    scene.press(Key::Space);
    scene.run(0.5f);
    EXPECT_LT(Vec3::distance(scene.position(), stopped), 0.01f);
    EXPECT_EQ(scene.yaw(), yaw);

    scene.controller->setEnabled(true);
    scene.run(0.5f);
    EXPECT_GT(scene.position().z, stopped.z + 1.0f) << "W is still held";
}

}  // namespace
}  // namespace engine::testing
