// The interface follows the engine's input state, so what devices, input scripts and replayed
// recordings do with the pointer and fingers reaches it the same way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "platform/input/input_service.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/tests/ui_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives the interface through queued input events instead of calling UiService directly. The
// scene holds a Buy button at (0, 0)-(100, 50) and an on-screen Jump button at (400, 400)-(600,
// 500).
struct DeviceInput : testing::Test {
    TestEngine test{TestEngineOptions{.inputServices = true}};
    UiService& ui;

    DeviceInput() : ui(test->addService(std::make_unique<UiService>(test.engine()))) {
        // At the reference size the offsets in the scene text are screen pixels.
        test->setScreenSize(kReferenceScreen);
        registerUiComponents(test->components());
        // The scene text names these component types, so they are registered before it loads.
        test.registerType<Shop>("Shop");
        const auto loaded = test.loadSceneText(R"({"objects": [
            {"name": "Shop", "components": [{"type": "Shop"}]},
            {"name": "Buy", "components": [
                {"type": "ScreenRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                   "offsetMin": [0, 0], "offsetMax": [100, 50]}},
                {"type": "UiButton", "fields": {"onClick": [
                    {"object": "Shop", "component": "Shop", "operation": "buyRifle"}]}}]},
            {"name": "Jump", "components": [
                {"type": "ScreenRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                   "offsetMin": [400, 400], "offsetMax": [600, 500]}},
                {"type": "OnScreenButton"}]}]})");
        EXPECT_TRUE(loaded) << loaded.error();
        test.runFrames(1);
    }

    /// Feeds `events` to the input service and runs the frame that polls them.
    void frame(std::initializer_list<InputEvent> events) {
        // Everything in one list is queued before the frame runs, so a press and its release can
        // fall within the same frame.
        for (const InputEvent& event : events) test->service<InputService>().queue(event);
        test.runFrames(1);
    }
    // Refers to the component's own list, so later calls show up in it.
    std::vector<std::string>& shopCalls() {
        return test->findObject("Shop")->findComponent<Shop>()->calls;
    }
};

TEST_F(DeviceInput, APointerClickOnAButtonCallsItsOperation) {
    // The position comes first so that the press lands on Buy.
    frame({PointerPositionEvent{50, 25}, KeyDownEvent{Key::Mouse0}});
    EXPECT_THAT(shopCalls(), IsEmpty()) << "a click ends with the release";
    frame({KeyUpEvent{Key::Mouse0}});
    EXPECT_THAT(shopCalls(), ElementsAre("buyRifle"));

    frame({PointerPositionEvent{50, 25}, KeyDownEvent{Key::Mouse0}, KeyUpEvent{Key::Mouse0}});
    EXPECT_THAT(shopCalls(), ElementsAre("buyRifle", "buyRifle")) << "a tap within one frame";
}

TEST_F(DeviceInput, ALockedCursorStrikesButClicksNothing) {
    // The pointer is already over Buy when the lock arrives, so only the lock can keep this press
    // from becoming a click.
    frame({PointerPositionEvent{50, 25}, CursorLockEvent{true}, KeyDownEvent{Key::Mouse0}});
    frame({KeyUpEvent{Key::Mouse0}});
    EXPECT_THAT(shopCalls(), IsEmpty());
}

TEST_F(DeviceInput, FingersPressTheOnScreenControls) {
    // Looks the component up again on each use.
    const auto jump = [&] { return test->findObject("Jump")->findComponent<OnScreenButton>(); };
    frame({TouchEvent{4, TouchPhase::down, 500, 450}});
    EXPECT_TRUE(jump()->wasPressed());
    EXPECT_TRUE(jump()->isHeld());
    // The release carries the same touch id, 4, as the press; the button lets go only for the
    // contact that holds it.
    frame({TouchEvent{4, TouchPhase::up, 500, 450}});
    EXPECT_FALSE(jump()->isHeld());
}

}  // namespace
}  // namespace engine
