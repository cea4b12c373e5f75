/*
 * Checks the look through whole frames: input is queued or written to LookAxis, a frame runs, and
 * the walk controller on the player passes it on to the look. Results are read from the camera's
 * and player's axes as well as from the look's own angles, so a wrong sign or a rotation that was
 * not applied shows up. The expected angles rest on the default 0.15 degrees per pixel.
 */
#include "platform/controllers/first_person_look.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/controllers/tests/controller_scene.h"
#include "platform/settings/settings_service.h"

namespace engine::testing {
namespace {

// The forward axis has length 1, so its y is the sine of the upward angle: y = -0.5 gives 30
// degrees down.
float cameraPitch(const ObjectRef& camera) {
    // Positive looking down, from where the camera's forward axis points.
    const Vec3 forward = camera->forward();
    return -std::asin(forward.y) * 180.0f / 3.14159265f;
}

TEST(FirstPersonLook, TurnsByMouseAndLookAxisWithThePlayersSettings) {
    struct Case {
        const char* what;
        Vec2 mouse;  ///< pixels, y downward
        Vec2 lookAxis;
        float sensitivity;
        bool invert;
        float yaw;    ///< degrees turned to the right
        float pitch;  ///< degrees, positive down
    };
    // 0.15 degrees per pixel at sensitivity 1.
    const Case cases[] = {
        {"mouse right", {100, 0}, {}, 1.0f, false, 15.0f, 0.0f},
        {"mouse toward the player", {0, 100}, {}, 1.0f, false, 0.0f, 15.0f},
        {"finger up and left", {}, {-20, 40}, 1.0f, false, -3.0f, -6.0f},
        {"both add up", {100, 0}, {100, 0}, 1.0f, false, 30.0f, 0.0f},
        {"twice as sensitive", {100, 100}, {}, 2.0f, false, 30.0f, 30.0f},
        {"inverted", {0, 100}, {}, 1.0f, true, 0.0f, -15.0f},
    };
    // Each case gets its own scene, since yaw and pitch build up from frame to frame. For the
    // finger case, -20 × 0.15 is a yaw of -3, and 40 × 0.15 is 6 degrees up, a pitch of -6.
    for (const Case& c : cases) {
        ControllerScene scene(ControllerKind::capsule);
        SettingsService& settings = addSettingsService(scene.test.engine());
        settings.setMouseSensitivity(c.sensitivity);
        settings.setInvertLook(c.invert);
        scene.moveMouse(c.mouse.x, c.mouse.y);
        scene.look->LookAxis = c.lookAxis;
        scene.run(ControllerScene::kFrame);
        // Euler angles can come back as 0 to 360, so a turn of -3 may read 357; this makes it -3
        // again.
        const float yaw = std::remainder(scene.yaw(), 360.0f);
        EXPECT_NEAR(yaw, c.yaw, 0.01f) << c.what;
        EXPECT_NEAR(cameraPitch(scene.camera), c.pitch, 0.01f) << c.what;
        EXPECT_NEAR(scene.look->pitch(), c.pitch, 0.01f) << c.what;
        EXPECT_EQ(scene.look->LookAxis, Vec2{}) << c.what << ": used once";
    }
}

TEST(FirstPersonLook, PitchStopsAtItsLimits) {
    ControllerScene scene(ControllerKind::capsule);
    scene.look->minPitch = -60.0f;
    scene.look->maxPitch = 70.0f;
    // 5000 pixels are 750 degrees, more than two full turns, so the pitch has to be clamped and
    // not wrapped.
    scene.moveMouse(0.0f, -5000.0f);
    scene.run(ControllerScene::kFrame);
    EXPECT_NEAR(cameraPitch(scene.camera), -60.0f, 0.01f);
    scene.moveMouse(0.0f, 5000.0f);
    scene.run(ControllerScene::kFrame);
    EXPECT_NEAR(cameraPitch(scene.camera), 70.0f, 0.01f);

    // Limits past straight down, or given the wrong way round, still keep the view upright.
    scene.look->minPitch = 120.0f;
    scene.look->maxPitch = -120.0f;
    scene.moveMouse(0.0f, 5000.0f);
    scene.run(ControllerScene::kFrame);
    EXPECT_NEAR(scene.look->pitch(), 89.0f, 0.01f);
    // Beyond 90 degrees the camera's up axis would point below the horizon.
    EXPECT_GT(scene.camera->up().y, 0.0f);
}

TEST(FirstPersonLook, TheMouseLooksOnlyWhileTheCursorIsLocked) {
    ControllerScene scene(ControllerKind::capsule);
    EXPECT_TRUE(scene.input().state().isCursorLocked()) << "locked when the controller starts";
    scene.input().queue(CursorLockEvent{false});  // the player pressed Escape
    scene.moveMouse(300.0f, 0.0f);
    scene.run(ControllerScene::kFrame);
    // Had the mouse counted, 300 pixels would have turned the player 45 degrees.
    EXPECT_NEAR(std::remainder(scene.yaw(), 360.0f), 0.0f, 1e-4f);
    // LookAxis does not depend on the cursor lock: 100 pixels still give 15 degrees.
    scene.look->LookAxis = {100.0f, 0.0f};
    scene.run(ControllerScene::kFrame);
    EXPECT_NEAR(scene.yaw(), 15.0f, 0.01f);
}

TEST(FirstPersonLook, ARollRequestTiltsTheViewTheShortWayAtItsSpeed) {
    ControllerScene scene(ControllerKind::capsule);
    // Reads the roll from the sideways part of the up axis, which works here because the player
    // faces +z and the pitch is zero.
    const auto tilt = [&] {
        // Positive: the top of the view leans to the left.
        return std::asin(-scene.camera->up().x) * 180.0f / 3.14159265f;
    };
    scene.controller->requestRoll(10.0f);  // leaning left
    scene.run(0.1f);
    EXPECT_NEAR(tilt(), 6.0f, 0.5f) << "60 degrees per second";
    scene.run(0.2f);
    // Another 0.2 s could add 12 degrees to the first 6, but the roll stops at its target.
    EXPECT_NEAR(tilt(), 10.0f, 0.01f);
    scene.controller->requestRoll(350.0f);  // leaning right, as an angle from 0 to 360
    // 350 is taken as -10, so the way from 10 is 20 degrees and takes a third of a second. The
    // long way, 340 degrees, would need more than 5 s.
    scene.run(0.5f);
    EXPECT_NEAR(tilt(), -10.0f, 0.01f);
    EXPECT_NEAR(scene.look->roll(), -10.0f, 0.01f);
}

}  // namespace
}  // namespace engine::testing
