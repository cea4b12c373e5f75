/*
 * Runs the body controller in a simulated scene: driven by another component's values instead of
 * keys, falling through a trigger volume, idle on a ramp, and without the components it requires.
 * Each test places the player, lets frames pass so that physics settles, and then reads position,
 * speed or grounded state.
 */
#include "platform/controllers/body_walk_controller.h"

#include <gtest/gtest.h>

#include "platform/controllers/tests/controller_scene.h"

namespace engine::testing {
namespace {

// Stands in for the phone's on-screen controls: copies its values into the controller and
// its look every frame, as the game's input bridge does.
class PhoneControls : public Component {
  public:
    Vec2 joystick;
    bool button = false;
    Vec2 finger;

    // Written afresh every frame because the look clears LookAxis once it has used it. The object
    // must already have a BodyWalkController with a look.
    void onFrame() override {
        auto controller = object().findComponent<BodyWalkController>();
        controller->RunAxis = joystick;
        controller->JumpAxis = button;
        controller->look()->LookAxis = finger;
    }
};

class BodyWalk : public ::testing::Test {
  protected:
    ControllerScene scene{ControllerKind::body};
    PhysicsBody& body() { return *scene.player->findComponent<PhysicsBody>(); }
};

TEST_F(BodyWalk, ThePhonesControlsDriveItWithoutKeys) {
    Ref<PhoneControls> phone = scene.test.add<PhoneControls>(scene.player);
    phone->joystick = {0.0f, 1.0f};
    scene.run(1.0f);
    EXPECT_NEAR(scene.position().z, 4.0f, 0.2f) << "a full joystick walks at 4 m/s";
    EXPECT_NEAR(scene.position().x, 0.0f, 0.01f);

    phone->joystick = {};
    phone->finger = {10.0f, 0.0f};  // 1.5 degrees a frame
    scene.run(1.0f);
    // 60 frames of 1.5 degrees make 90; the tolerance allows for one frame more or fewer.
    EXPECT_NEAR(scene.yaw(), 90.0f, 1.6f);

    // Holding the button is one jump, not one per landing.
    phone->finger = {};
    phone->button = true;
    int takeOffs = 0;
    bool wasGrounded = true;
    for (int frame = 0; frame < 150; ++frame) {
        scene.run(ControllerScene::kFrame);
        const bool grounded = scene.controller->isGrounded();
        // Adds 1 on each change from grounded to airborne. The 150 frames are 2.5 s, time enough
        // to land and take off again if a held button repeated the jump.
        takeOffs += wasGrounded && !grounded;
        wasGrounded = grounded;
    }
    EXPECT_EQ(takeOffs, 1);

    // Controls that stop writing stop the player.
    phone->joystick = {1.0f, 0.0f};
    scene.run(0.2f);
    phone->setEnabled(false);
    scene.run(0.1f);
    const Vec3 stopped = scene.position();
    scene.run(0.5f);
    EXPECT_LT(Vec3::distance(scene.position(), stopped), 0.01f);
}

TEST_F(BodyWalk, TriggerVolumesAndItsOwnAreNotGround) {
    // With queries reporting triggers, it is the controller's own check that has to reject the
    // zone.
    scene.physics().setQueriesHitTriggers(true);
    // Spans y from 1 to 7, so the player dropped at 5 falls inside it.
    ObjectRef zone = scene.box("LightZone", {0.0f, 4.0f, 0.0f}, {6.0f, 6.0f, 6.0f});
    zone->findComponent<BoxVolume>()->trigger = true;
    zone->findComponent<BoxVolume>()->refresh();
    scene.player->setPosition({0.0f, 5.0f, 0.0f});
    scene.run(0.3f);
    scene.press(Key::Space);  // in the air, inside the zone
    scene.run(0.1f);
    EXPECT_FALSE(scene.controller->isGrounded());
    // About 0.4 s of free fall gives nearly -4 m/s; a jump would have turned the speed upward.
    EXPECT_LT(body().velocity().y, -2.0f) << "no jump in mid-air";
    scene.release(Key::Space);
    scene.run(1.0f);
    EXPECT_TRUE(scene.controller->isGrounded());
    EXPECT_NEAR(scene.position().y, 1.0f, 0.03f);
}

TEST_F(BodyWalk, IdleOnASlopeItStaysWhereItStands) {
    ObjectRef ramp = scene.box("Ramp", {0.0f, 0.0f, 10.0f}, {6.0f, 1.0f, 12.0f});
    ramp->setRotation(Rotation::angleAxis(-20.0f, Vec3::right()));  // rising toward +z
    scene.player->setPosition({0.0f, 3.6f, 10.0f});
    // Time to drop onto the ramp and settle before the resting place is noted.
    scene.run(1.0f);
    ASSERT_TRUE(scene.controller->isGrounded());
    const Vec3 landed = scene.position();
    scene.run(2.0f);
    EXPECT_LT(Vec3::distance(scene.position(), landed), 0.02f);

    scene.press(Key::W);  // and it walks up it
    scene.run(0.5f);
    // At 4 m/s, half a second covers at most 2 m, which 20 degrees turns into about 0.7 m of rise;
    // 0.3 leaves room for the key's ramp.
    EXPECT_GT(scene.position().y, landed.y + 0.3f);
}

TEST_F(BodyWalk, ItNeedsABodyAndACapsule) {
    ObjectRef bare = scene.test.createObject("Bare", {10.0f, 1.0f, 0.0f});
    bare->addComponent<BodyWalkController>();
    // One frame is enough to start the component, whose begin() throws; the error must be logged
    // once, not repeated.
    scene.run(ControllerScene::kFrame);
    EXPECT_EQ(scene.test.errorCount("needs a PhysicsBody and a CapsuleVolume"), 1u)
        << scene.test.logText();
}

}  // namespace
}  // namespace engine::testing
