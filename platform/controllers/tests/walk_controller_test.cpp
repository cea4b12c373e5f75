/*
 * Runs the same walking, wall, jump and switch-off checks on both controllers, each in a newly
 * built ControllerScene, so that either can stand in for the other. The checks compare positions
 * after a set time, with margins for the short ramp of the keys. A last test loads players from
 * scene text and shows that their own fields, not the defaults, decide speed, run key and camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/controllers/tests/controller_scene.h"

namespace engine::testing {
namespace {

// What both kinds of controller must do alike.
class EitherController : public ::testing::TestWithParam<ControllerKind> {};

// Each TEST_P below runs once per kind; the lambda gives the runs the readable suffixes Body and
// Capsule.
INSTANTIATE_TEST_SUITE_P(Kinds, EitherController,
                         ::testing::Values(ControllerKind::body, ControllerKind::capsule),
                         [](const ::testing::TestParamInfo<ControllerKind>& kind) {
                             return kind.param == ControllerKind::body ? "Body" : "Capsule";
                         });

// The facings include 225 degrees, where both x and z of the forward axis are negative, so a
// mix-up of axes or signs cannot pass.
TEST_P(EitherController, WalkingFollowsTheFacingAndRunningIsFaster) {
    for (const float facing : {0.0f, 90.0f, 225.0f}) {
        float distance[2] = {};
        // `running` is also the index into `distance`: false is slot 0, the walk, and true is slot
        // 1, the run.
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
            // The dot product is the length times the cosine of the angle between them, so 0.99
            // allows about 8 degrees off the facing. It also fails when the player has not moved
            // at all.
            EXPECT_GT(Vec3::dot(moved, ahead), 0.99f * moved.length()) << facing;
            EXPECT_NEAR(moved.y, 0.0f, 0.05f) << facing;
            EXPECT_EQ(scene.controller->isRunning(), running);
        }
        // Walking at 4 m/s and running at 7 m/s, both after the keys' short ramp.
        EXPECT_GT(distance[0], 2.8f) << facing;
        EXPECT_LT(distance[0], 4.0f) << facing;
        // The speeds differ by 7 / 4 = 1.75; 1.6 leaves room for the ramp.
        EXPECT_GT(distance[1], 1.6f * distance[0]) << facing;
    }
}

TEST_P(EitherController, WalkingIntoAWallAtAnAngleSlidesAlongIt) {
    ControllerScene scene(GetParam());
    scene.box("Wall", {0.0f, 1.5f, 3.0f}, {40.0f, 3.0f, 2.0f});
    scene.player->setRotation(Rotation::angleAxis(45.0f, Vec3::up()));
    scene.press(Key::W);
    scene.run(2.0f);
    // The capsule's radius of 0.5 m keeps its centre that far from the face: 2 - 0.5 = 1.5.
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
    // Checked 0.3 s after the press, while the player is still well up in the air.
    EXPECT_GT(scene.position().y, standing + 0.6f);
    EXPECT_FALSE(scene.controller->isGrounded());

    // A second press in the air does nothing: the peak of one jump is about a metre.
    scene.press(Key::Space);
    float highest = 0.0f;
    // 90 frames are 1.5 s, enough for a jump of about a metre to come down, so the checks after
    // the loop see the player landed. A second jump from above 0.6 m would pass the 1.15 m limit.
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
    // The stop gets a few frames to take effect before the reference position is read.
    scene.run(0.1f);
    const Vec3 stopped = scene.position();
    const float yaw = scene.yaw();
    scene.moveMouse(200.0f, 50.0f);
    scene.press(Key::Space);
    scene.run(0.5f);
    EXPECT_LT(Vec3::distance(scene.position(), stopped), 0.01f);
    // Compared exactly, because nothing should write the player's rotation while the controller is
    // off.
    EXPECT_EQ(scene.yaw(), yaw);

    scene.controller->setEnabled(true);
    scene.run(0.5f);
    // Half a second at 4 m/s is 2 m at most, less the ramp. Space is still down as well, so only z
    // is compared.
    EXPECT_GT(scene.position().z, stopped.z + 1.0f) << "W is still held";
}

TEST(WalkControllerFiles, AScenePlayerWithEitherControllerWalksWithItsOwnKeysAndSpeeds) {
    // Each text ends in a comma because the FirstPersonLook entry is joined on after it in the
    // same component list.
    const char* const setUps[] = {
        R"({"type": "PhysicsBody", "fields": {"mass": 70, "lockRotation": true}},
           {"type": "CapsuleVolume", "fields": {"radius": 0.4, "height": 1.8}},
           {"type": "BodyWalkController", "fields": {"walkSpeed": 2, "runKey": "RightShift",
                                                     "groundLayers": ["Default"]}},)",
        R"({"type": "CharacterCapsule", "fields": {"radius": 0.4, "height": 1.8}},
           {"type": "CapsuleWalkController", "fields": {"walkSpeed": 2, "runKey": "RightShift",
                                                        "CanMove": true}},)",
    };
    for (const char* setUp : setUps) {
        ControllerScene scene(ControllerKind::capsule);
        // Emptied here so that the error count at the end covers only the loaded scene.
        scene.test.clearLog();
        const std::string json =
            R"({"objects": [
                {"name": "Floor", "position": [0, -0.5, 0],
                 "components": [{"type": "BoxVolume", "fields": {"size": [50, 1, 50]}}]},
                {"name": "Hero", "position": [0, 0.9, 0], "components": [)" +
            std::string(setUp) +
            R"(  {"type": "FirstPersonLook", "fields": {"camera": "Hero/Eye", "minPitch": -40,
                                                       "degreesPerPixel": 0.5}}],
                 "children": [{"name": "Head"}, {"name": "Eye", "position": [0, 0.7, 0]}]}
            ]})";
        const auto loaded = scene.test.loadSceneText(json);
        ASSERT_TRUE(loaded) << loaded.error();
        scene.run(0.2f);
        ObjectRef hero = scene.test->findObject("Hero");
        scene.press(Key::W);
        scene.press(Key::LeftShift);  // not this scene's run key
        // At this scene's 0.5 degrees per pixel, 200 pixels up ask for 100 degrees, well past the
        // limit of -40.
        scene.moveMouse(0.0f, -200.0f);
        scene.run(1.0f);
        // 2 m/s for one second, less the ramp. If LeftShift still made it run, it would get beyond
        // this range.
        EXPECT_NEAR(hero->position().z, 1.7f, 0.25f) << setUp;
        // toEuler gives -40 as 320.
        EXPECT_NEAR(hero->findChild("Eye")->localRotation().toEuler().x, 320.0f, 0.01f)
            << "the named camera pitches, held at -40";
        // Head is the first child, the one the look would take if its camera field were unset, so
        // it must stay unturned.
        EXPECT_EQ(hero->findChild("Head")->localRotation(), Rotation{});
        EXPECT_EQ(scene.test.errorCount(), 0u) << scene.test.logText();
    }
}

}  // namespace
}  // namespace engine::testing
