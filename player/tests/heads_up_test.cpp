// The heads-up stealth indicator and the phone input bridge, through the real engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_service.h"
#include "player/player_example.h"
#include "player/stealth_indicator.h"
#include "player/tests/player_fixture.h"

namespace player::testing {
namespace {

using engine::Key;
using engine::Vec2;
using engine::Vec3;

// The tests build a small scene from JSON, act on the player by keys, method calls or screen
// touches, and read the outcome from the labels or from the player's movement. The first follows
// the player's tag and noise radius to the HUD. The second follows touches through the on-screen
// controls and MyScript to the body controller and the look. Frames must run between an action and
// its check, since components pass their values on frame by frame.
class HeadsUp : public PlayerScene {};

TEST_F(HeadsUp, ShowsWhetherThePlayerIsSeenAndHowFarItsNoiseCarries) {
    load(R"({"name": "Player", "tag": "Player", "layer": 1, "position": [0, 1, 0], "components": [
            {"type": "CharacterCapsule", "fields": {"useGravity": false, "radius": 0.3, "height": 1.8}},
            {"type": "FirstPersonLook"}, {"type": "CapsuleWalkController"}, {"type": "PlayerExample"}],
         "children": [{"name": "Camera", "position": [0, 0.7, 0]}]},
        {"name": "HUD", "components": [{"type": "StealthIndicator", "fields": {
            "player": "Player", "visibility": "HUD/Seen", "noise": "HUD/Noise", "icon": "HUD/Eye"}}],
         "children": [{"name": "Seen", "components": [{"type": "UiLabel"}]},
                      {"name": "Noise", "components": [{"type": "UiLabel"}]},
                      {"name": "Eye", "components": [{"type": "UiImage"}]}]})");
    const engine::ObjectRef player = test->findObject("Player");
    auto& indicator = component<StealthIndicator>("HUD");
    // Looks the label up on each call, so it returns the text as it is at that moment.
    const auto seen = [&] { return component<engine::UiLabel>("Seen").text; };
    const auto noise = [&] { return component<engine::UiLabel>("Noise").text; };
    test.runFrames(1);
    // The label shows the player's tag itself, and the noise is the current radius with one
    // decimal.
    EXPECT_EQ(seen(), "Player");
    EXPECT_EQ(noise(), "Noise 1.0");
    EXPECT_EQ(component<engine::UiImage>("Eye").color, indicator.visibleColor);

    // Sets the tag by hand, as a TagChanger zone would on entry, so no zone is needed in the
    // scene.
    player->setTag("Shadow");
    component<PlayerExample>("Player").Crouch();
    test.runFrames(1);
    EXPECT_EQ(seen(), "Shadow");
    EXPECT_EQ(noise(), "Noise 0.5");
    EXPECT_EQ(component<engine::UiImage>("Eye").color, indicator.hiddenColor);

    // Running shows the sprint radius, walking the walk radius again.
    component<PlayerExample>("Player").HardWalk();
    press(Key::W);
    press(Key::LeftShift);
    test.runFrames(3);
    EXPECT_EQ(noise(), "Noise 1.5");
    // W stays down, so letting go of shift turns running into walking. HardWalk() had raised the
    // walk radius to 10, but the sprint radius of 1.5 hid it until now.
    release(Key::LeftShift);
    test.runFrames(3);
    EXPECT_EQ(noise(), "Noise 10.0");
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

// With both anchors at 0 the offsets are the rectangle's corners in pixels: rect(600, 300, 800,
// 500) is a square of 200 centred at (700, 400).
std::string rect(int x0, int y0, int x1, int y1) {
    return R"({"type": "ScreenRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [)" +
           std::to_string(x0) + ", " + std::to_string(y0) + R"(], "offsetMax": [)" +
           std::to_string(x1) + ", " + std::to_string(y1) + "]}}";
}

TEST_F(HeadsUp, OnAPhoneTheJoystickButtonAndTouchFieldDriveTheRigidBodyController) {
    engine::UiService& ui = test->addService(std::make_unique<engine::UiService>(test.engine()));
    // The reference screen, where the layout's pixels are the screen's.
    test->setScreenSize({1280.0f, 720.0f});
    // Joystick centred at (700, 400), full length 100 pixels away; jump button; look field.
    load(R"({"name": "Player", "layer": 1, "position": [0, 1.05, 0], "components": [
            {"type": "PhysicsBody", "fields": {"mass": 70}},
            {"type": "CapsuleVolume", "fields": {"radius": 0.4, "height": 2}},
            {"type": "FirstPersonLook"}, {"type": "BodyWalkController"},
            {"type": "MyScript", "fields": {"MoveJoystick": "Stick", "JumpButton": "Jump",
                                            "TouchField": "Look"}}],
         "children": [{"name": "Camera", "position": [0, 0.7, 0]}]},
        {"name": "Stick", "components": [)" + rect(600, 300, 800, 500) +
         R"(, {"type": "OnScreenJoystick"}]},
        {"name": "Look", "components": [)" + rect(0, 100, 400, 500) +
         R"(, {"type": "OnScreenTouchField"}]},
        {"name": "Jump", "components": [)" + rect(450, 400, 550, 500) +
         R"(, {"type": "OnScreenButton"}]})");
    const engine::ObjectRef player = test->findObject("Player");
    // The capsule's lower end starts 0.05 above height 0, so the start position is taken only
    // after it has dropped and come to rest.
    runSeconds(0.5f);  // settled on the floor
    const Vec3 start = player->position();

    // The first argument identifies the finger, so down, move and up must share it. Landing on the
    // joystick's centre gives no deflection; the move of 100 pixels gives the full one.
    ui.touchDown(1, {700, 400});
    ui.touchMoved(1, {800, 400});  // full right
    runSeconds(1.0f);
    const Vec3 moved = player->position() - start;
    EXPECT_NEAR(moved.x, 4.0f, 0.3f) << "a second at walking speed to the right";
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);
    ui.touchUp(1, {800, 400});
    // Leaves time to brake before the resting position is taken; the next 0.3 seconds must then
    // bring almost no movement.
    runSeconds(0.2f);
    const Vec3 stopped = player->position();
    runSeconds(0.3f);
    EXPECT_NEAR(Vec3::distance(player->position(), stopped), 0.0f, 0.05f) << "released: stops";

    ui.touchDown(2, {500, 450});
    // A tenth of a second catches the player while it is off the ground; a long wait would let it
    // land again.
    test.runFrames(6);
    EXPECT_GT(player->position().y, stopped.y + 0.1f) << "the button jumps";
    ui.touchUp(2, {500, 450});

    const Vec3 facing = player->forward();
    ui.touchDown(3, {200, 300});
    ui.touchMoved(3, {300, 300});
    test.runFrames(2);  // the look takes it in the frame after MyScript copied it
    // A dot product below 0.99 means a turn of more than about 8 degrees, so a tiny drift would
    // not pass.
    EXPECT_LT(Vec3::dot(player->forward(), facing), 0.99f) << "the drag turns the view";
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace player::testing
