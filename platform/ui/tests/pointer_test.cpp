// Hit testing and dispatch: clicks on buttons, what lies on top, the on-screen controls and
// sliders, fed as the input service feeds them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/on_screen_touch_field.h"
#include "platform/ui/tests/ui_fixture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_slider.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A ScreenRect component of fixed pixels, anchored at the top-left corner.
std::string rect(int x0, int y0, int x1, int y1) {
    // Returns JSON text to be spliced into a component list; the caller supplies the commas around
    // it.
    return R"({"type": "ScreenRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [)" +
           std::to_string(x0) + ", " + std::to_string(y0) + R"(], "offsetMax": [)" +
           std::to_string(x1) + ", " + std::to_string(y1) + "]}}";
}

// One onClick entry without an argument, calling an operation on the Shop object's Shop component.
std::string shopCall(const std::string& operation) {
    return R"({"object": "Shop", "component": "Shop", "operation": ")" + operation + "\"}";
}

/// Buy at (0, 0)-(100, 50), Other at (200, 0)-(300, 50), Locked (not interactable) at
/// (400, 0)-(500, 50).
constexpr const char* kButtons = R"(
    {"name": "Shop", "components": [{"type": "Shop"}]},
    {"name": "Buy", "components": [RECT_BUY, {"type": "UiImage"},
        {"type": "UiButton", "fields": {"onClick": [CALL_BUY]}}]},
    {"name": "Other", "components": [RECT_OTHER, {"type": "UiButton", "fields": {"onClick": [CALL_OTHER]}}]},
    {"name": "Locked", "components": [RECT_LOCKED,
        {"type": "UiButton", "fields": {"interactable": false, "onClick": [CALL_BUY]}}]})";

// Fills the placeholders of kButtons with real JSON.
std::string buttonsScene() {
    std::string scene = kButtons;
    // Replaces only the first occurrence of the key, which must be present: find's result goes
    // straight into replace, and a missing key would throw.
    const auto put = [&](const std::string& key, const std::string& value) {
        scene.replace(scene.find(key), key.size(), value);
    };
    put("RECT_BUY", rect(0, 0, 100, 50));
    put("RECT_OTHER", rect(200, 0, 300, 50));
    put("RECT_LOCKED", rect(400, 0, 500, 50));
    // CALL_BUY stands in the text twice, for Buy and for Locked, and each call replaces one of
    // them.
    put("CALL_BUY", shopCall("buyRifle"));
    put("CALL_BUY", shopCall("buyRifle"));
    // The argument 7 sets this call apart from the others in the recorded list.
    put("CALL_OTHER",
        R"({"object": "Shop", "component": "Shop", "operation": "LoadLevel", "argument": 7})");
    return scene;
}

using Pointer = UiFixture;

TEST_F(Pointer, ClickCallsTheOperationsInOrderWithTheirArguments) {
    loadObjects(R"({"name": "Shop", "components": [{"type": "Shop"}]},
        {"name": "Buy", "components": [)" +
                rect(0, 0, 100, 50) + R"(, {"type": "UiButton", "fields": {"onClick": [
            {"object": "Shop", "component": "Shop", "operation": "buyRifle"},
            {"object": "Shop", "component": "Shop", "operation": "LoadLevel", "argument": 3},
            {"object": "Shop", "component": "Shop", "operation": "setVolume", "argument": 1}]}}]})");
    // Clicking by name only queues the pointer events; the frame below delivers them.
    ASSERT_TRUE(ui.clickObject("Buy"));
    EXPECT_THAT(shopCalls(), IsEmpty()) << "events wait for the next input poll";
    test.runFrames(1);
    // The integer 1 in the scene reaches setVolume as a floating-point number, hence the decimals
    // in the record.
    EXPECT_THAT(shopCalls(), ElementsAre("buyRifle", "LoadLevel 3", "setVolume 1.000000"));
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

// A click needs both ends on the same button; what happens in between does not matter, so dragging
// off and back still counts.
TEST_F(Pointer, AClickIsPressAndReleaseOnTheSameInteractableButton) {
    struct Gesture {
        const char* what;
        std::vector<std::pair<char, Vec2>> steps;  // 'd'own, 'm'ove, 'u'p
        std::vector<std::string> expected;
    };
    // Locked would call buyRifle if it reacted, so an empty list shows that the interactable flag
    // stopped it. The point outside lies below all three buttons.
    const Vec2 onBuy{50, 25}, onOther{250, 25}, onLocked{450, 25}, outside{50, 300};
    const Gesture gestures[] = {
        {"down and up on the button", {{'d', onBuy}, {'u', onBuy}}, {"buyRifle"}},
        {"dragged off before the release", {{'d', onBuy}, {'m', outside}, {'u', outside}}, {}},
        {"dragged off and back",
         {{'d', onBuy}, {'m', outside}, {'m', onBuy}, {'u', onBuy}},
         {"buyRifle"}},
        {"pressed elsewhere, released on it", {{'d', outside}, {'m', onBuy}, {'u', onBuy}}, {}},
        {"pressed on one, released on another", {{'d', onBuy}, {'u', onOther}}, {}},
        {"not interactable", {{'d', onLocked}, {'u', onLocked}}, {}},
        {"a release without a press", {{'u', onBuy}}, {}},
        {"another button, with its argument", {{'d', onOther}, {'u', onOther}}, {"LoadLevel 7"}},
    };
    loadObjects(buttonsScene());
    for (const Gesture& gesture : gestures) {
        // The scene is shared by all gestures, so the record is emptied before each one.
        shopCalls().clear();
        for (const auto& [phase, point] : gesture.steps) {
            if (phase == 'd')
                ui.pointerDown(point);
            if (phase == 'm')
                ui.pointerMoved(point);
            if (phase == 'u')
                ui.pointerUp(point);
            // A frame runs after every step, so the pressed button must be remembered from one
            // frame to the next.
            test.runFrames(1);
        }
        EXPECT_EQ(shopCalls(), gesture.expected) << gesture.what;
    }
}

// Caption and Cover come after Buy in the scene and so lie above it. Cover spans only the right
// half, x 50 to 100, which leaves (25, 25) free of it.
TEST_F(Pointer, TheTopmostElementThatCatchesThePointerDecides) {
    loadObjects(buttonsScene() + R"(,
        {"name": "Caption", "components": [)" +
                rect(0, 0, 100, 50) + R"(, {"type": "UiLabel", "fields": {"text": "Buy"}}]},
        {"name": "Cover", "components": [)" +
                rect(50, 0, 100, 50) + R"(, {"type": "UiImage"}]})");
    // A picture on the button's own child is part of the button.
    test.add<UiImage>(test.createObject("Face", {}, test->findObject("Buy")));

    // The click lands on Face, the child image that fills Buy, and still counts for Buy.
    ui.click({25, 25});  // under the label, which lets the pointer through, and the child
    test.runFrames(1);
    EXPECT_THAT(shopCalls(), ElementsAre("buyRifle"));
    // The hit test returns the child image itself, not the button that receives the click.
    EXPECT_EQ(ui.elementAt({25, 25})->object().name(), "Face");

    shopCalls().clear();
    // Cover is no child of Buy, so the click it catches does not reach the button.
    ui.click({75, 25});  // under the cover
    test.runFrames(1);
    EXPECT_THAT(shopCalls(), IsEmpty());

    // The same point now reaches Buy, so the cover alone was blocking it.
    find<UiImage>("Cover").setEnabled(false);
    ui.click({75, 25});
    test.runFrames(1);
    EXPECT_THAT(shopCalls(), ElementsAre("buyRifle")) << "a switched-off image catches nothing";
}

// An unknown name is an error, while a known but inactive object is accepted and simply yields no
// click.
TEST_F(Pointer, ClickingAnObjectByNameGoesWhereAPlayerWouldClick) {
    loadObjects(buttonsScene());
    EXPECT_THAT(ui.clickObject("Nobody").error(), HasSubstr("no object named \"Nobody\""));

    test->findObject("Buy")->setActive(false);
    ASSERT_TRUE(ui.clickObject("Buy"));
    test.runFrames(1);
    EXPECT_THAT(shopCalls(), IsEmpty()) << "an inactive button shows nothing to click";
}

TEST_F(Pointer, ACallWhoseComponentIsGoneFailsAloneAndTheNextStillRuns) {
    // Buy has no ScreenRect and so fills the screen, which is why the click at (500, 250) hits it.
    loadObjects(R"({"name": "Shop", "components": [{"type": "Shop"}]},
        {"name": "OldShop", "components": [{"type": "Shop"}]},
        {"name": "Buy", "components": [{"type": "UiButton", "fields": {"onClick": [
            {"object": "OldShop", "component": "Shop", "operation": "buyRifle"},
            {"object": "Shop", "component": "Shop", "operation": "buyRifle"}]}}]})");
    // OldShop goes only after loading, so the scene loads with both targets present and the first
    // call loses its target at run time.
    test->destroyNow(test->findObject("OldShop"));
    ui.click({500, 250});
    test.runFrames(1);
    EXPECT_THAT(shopCalls(), ElementsAre("buyRifle"));
    // The failed call is logged once under UiButton and does not stop the second call.
    EXPECT_EQ(test.errorCount("UiButton"), 1u) << test.logText();
}

// ---- On-screen controls -------------------------------------------------------------------------

/// Joystick at (600, 300)-(800, 500): centre (700, 400), full length 100 pixels away.
/// Touch field at (0, 100)-(400, 500); jump button at (450, 400)-(550, 500).
constexpr const char* kControls = R"(
    {"name": "Stick", "components": [STICK, {"type": "OnScreenJoystick"}]},
    {"name": "Look", "components": [LOOK, {"type": "OnScreenTouchField"}]},
    {"name": "Jump", "components": [JUMP, {"type": "OnScreenButton"}]})";

// Loads the three on-screen controls into one scene, in rectangles that do not overlap, so each
// test point belongs to at most one of them.
class Controls : public UiFixture {
  protected:
    Controls() {
        std::string scene = kControls;
        // The search is case-sensitive, so it finds the placeholder STICK and not the object name
        // Stick; the same goes for the other two.
        scene.replace(scene.find("STICK"), 5, rect(600, 300, 800, 500));
        scene.replace(scene.find("LOOK"), 4, rect(0, 100, 400, 500));
        scene.replace(scene.find("JUMP"), 4, rect(450, 400, 550, 500));
        loadObjects(scene);
    }
    OnScreenJoystick& stick() { return find<OnScreenJoystick>("Stick"); }
    OnScreenTouchField& look() { return find<OnScreenTouchField>("Look"); }
    OnScreenButton& jump() { return find<OnScreenButton>("Jump"); }
};

// Compares with a small tolerance, since joystick directions come out of floating-point divisions.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST_F(Controls, JoystickPointsFromItsCentreTowardTheFingerUpToLengthOne) {
    // The last row is clamped: (1000, 800) is 300 right and 400 below the centre, which gives (3,
    // -4) at radius 100, and dividing by its length 5 leaves (0.6, -0.8).
    const struct {
        Vec2 finger;
        Vec2 direction;
    } cases[] = {
        {{700, 400}, {0, 0}},     {{750, 400}, {0.5f, 0}}, {{700, 300}, {0, 1}},
        {{700, 450}, {0, -0.5f}}, {{900, 400}, {1, 0}},    {{1000, 800}, {0.6f, -0.8f}},
    };
    // A press exactly at the centre holds the joystick while its direction is still zero.
    ui.touchDown(1, {700, 400});
    test.runFrames(1);
    EXPECT_TRUE(stick().isHeld());
    for (const auto& c : cases) {
        // Some of these points lie outside the joystick's rectangle; the finger that holds it
        // keeps steering from there.
        ui.touchMoved(1, c.finger);
        test.runFrames(1);
        expectNear(stick().direction(), c.direction,
                   "finger at " + std::to_string(c.finger.x) + ", " + std::to_string(c.finger.y));
    }
    stick().deadZone = 0.6f;
    // This finger is 50 pixels from the centre, length 0.5, and so falls below the dead zone of
    // 0.6.
    ui.touchMoved(1, {750, 400});
    test.runFrames(1);
    expectNear(stick().direction(), {0, 0}, "inside the dead zone");

    ui.touchUp(1, {750, 400});
    test.runFrames(1);
    EXPECT_FALSE(stick().isHeld());
    expectNear(stick().direction(), {0, 0}, "released");
}

// Contacts are told apart by id, so fingers interleaved within one frame each drive the control
// they went down on.
TEST_F(Controls, FingersDriveTheirOwnControlsAtOnce) {
    ui.touchDown(1, {700, 400});
    ui.touchDown(2, {200, 300});
    ui.touchMoved(1, {800, 400});
    // The two moves add up to 15 right and 5 up the screen, (15, -5) in screen coordinates, which
    // movement() reports as (15, 5).
    ui.touchMoved(2, {210, 295});
    ui.touchMoved(2, {215, 295});
    // The point is inside the joystick, but pressBegan refuses a second holder, so the move that
    // follows must not steer.
    ui.touchDown(3, {710, 410});  // the joystick is taken: this finger gets nothing
    ui.touchMoved(3, {600, 400});
    test.runFrames(1);
    expectNear(stick().direction(), {1, 0}, "joystick");
    expectNear(look().movement(), {15, 5}, "this frame's movement, y up");

    // No event arrives in this frame. The stored movement belongs to the previous frame index, so
    // it reads as zero without being cleared.
    test.runFrames(1);
    expectNear(look().movement(), {0, 0}, "no movement in the next frame");
    EXPECT_TRUE(look().isHeld());

    // The finger lifts 10 left of and 10 below its last position (215, 295). pressEnded counts
    // that stretch before it lets go of the finger.
    ui.touchUp(2, {205, 305});
    test.runFrames(1);
    expectNear(look().movement(), {-10, -10}, "the stretch before lifting counts");
    EXPECT_FALSE(look().isHeld());
    expectNear(stick().direction(), {1, 0}, "the joystick's finger is still down");
}

TEST_F(Controls, ButtonIsPressedInTheFrameItWentDownAndHeldUntilItComesUp) {
    const Vec2 onJump{500, 450};
    ui.pointerDown(onJump);
    test.runFrames(1);
    EXPECT_TRUE(jump().isHeld());
    EXPECT_TRUE(jump().wasPressed());

    // The press stays with the button although this point lies outside its rectangle; only the
    // frame stamp has gone out of date.
    ui.pointerMoved({50, 50});  // off the button: still held
    test.runFrames(1);
    EXPECT_TRUE(jump().isHeld());
    EXPECT_FALSE(jump().wasPressed());

    // Order matters here: the pointer must let go before finger 9 goes down, or the button would
    // refuse the new contact.
    ui.pointerUp({50, 50});
    ui.touchDown(9, onJump);  // released and pressed again within one frame
    test.runFrames(1);
    EXPECT_TRUE(jump().isHeld());
    EXPECT_TRUE(jump().wasPressed());
}

// Disabling goes through onDeactivated, which drops the holder and the direction together.
TEST_F(Controls, SwitchingAControlOffLetsGoOfIt) {
    // The right edge, x 800, does not belong to the rectangle, so the press goes one pixel inside
    // it.
    ui.touchDown(1, {800 - 1, 400});
    test.runFrames(1);
    stick().setEnabled(false);
    // No frame has run since the control was switched off, so the direction has to be zero right
    // away.
    expectNear(stick().direction(), {0, 0}, "switched off");
    stick().setEnabled(true);
    // Finger 1 never came up, but the joystick has no holder any more and only a new press can
    // give it one.
    ui.touchMoved(1, {700, 300});
    test.runFrames(1);
    EXPECT_FALSE(stick().isHeld());
    expectNear(stick().direction(), {0, 0}, "a finger from before does not steer it again");
}

TEST_F(Pointer, SliderFollowsThePressAlongItsBarAndStaysInRange) {
    loadObjects(R"({"name": "Volume", "components": [)" + rect(100, 0, 300, 20) +
                R"(, {"type": "UiSlider", "fields": {"value": 0.25}}]})");
    UiSlider& slider = find<UiSlider>("Volume");
    EXPECT_EQ(slider.value(), 0.25f);
    // The bar runs from x 100 to 300, so x 150 is a quarter of the way, equal to the starting
    // value.
    ui.pointerDown({150, 10});
    test.runFrames(1);
    EXPECT_EQ(slider.value(), 0.25f);
    // This point is far beyond the bar's right end; the drag goes on there and the value stops at
    // 1.
    ui.pointerMoved({900, 10});
    test.runFrames(1);
    EXPECT_EQ(slider.value(), 1.0f) << "dragged past the end";

    slider.interactable = false;
    // Ends the earlier drag, so that the click below is a fresh press.
    ui.pointerUp({900, 10});
    // On an interactable slider this position would give 0.25, so a value still at 1 shows that
    // the press was ignored.
    ui.click({150, 10});
    test.runFrames(1);
    EXPECT_EQ(slider.value(), 1.0f) << "a progress bar does not follow the pointer";

    // Values set from code are held to 0 to 1 as well, even with interactable off, and NaN becomes
    // 0.
    for (const auto& [given, kept] :
         {std::pair{-0.5f, 0.0f}, {0.4f, 0.4f}, {7.0f, 1.0f}, {NAN, 0.0f}}) {
        slider.setValue(given);
        EXPECT_EQ(slider.value(), kept) << given;
    }
}

}  // namespace
}  // namespace engine
