/*
 * Feeds hand-made events to InputState and checks key edges, smoothed and raw axes, mouse
 * movement, sticks, scrolling and the cursor lock. One poll() is one frame: presses, releases,
 * mouse movement and scrolling last for that frame, while held keys and the pointer position carry
 * over to the next. Most tests hand poll() a whole list of events; the axis table goes through
 * beginFrame(), apply() and endPoll() instead. Expected axis values are worked out by hand from
 * the rate and the frame time.
 */
#include "platform/input/input_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 0.1f;  // with the default 3 units/s, one frame moves an axis by 0.3

// Rows of the step table fill this by position: held first, then pressed, then released.
struct Edges {
    bool held;
    bool pressed;
    bool released;
    bool operator==(const Edges&) const = default;
};

Edges edgesOf(const InputState& state, Key key) {
    return {state.isHeld(key), state.wasPressed(key), state.wasReleased(key)};
}

TEST(InputState, HeldPressedAndReleasedFollowTheFrames) {
    struct Step {
        std::vector<InputEvent> events;
        Edges expected;
    };
    // All steps run on one state, so each row builds on the keys the rows before it left down. The
    // second KeyDownEvent is an auto-repeat just because E is still held from the first row;
    // reordering rows changes what they test.
    const Step steps[] = {
        {{KeyDownEvent{Key::E}}, {true, true, false}},
        {{}, {true, false, false}},
        {{KeyDownEvent{Key::E}}, {true, false, false}},  // auto-repeat is no new press
        {{KeyUpEvent{Key::E}}, {false, false, true}},
        {{}, {false, false, false}},
        {{KeyUpEvent{Key::E}}, {false, false, false}},  // up without down changes nothing
        // A tap inside one frame still counts as a press.
        {{KeyDownEvent{Key::E}, KeyUpEvent{Key::E}}, {false, true, true}},
        {{KeyDownEvent{Key::E}, KeyUpEvent{Key::E}, KeyDownEvent{Key::E}}, {true, true, true}},
    };
    InputState state;
    int frame = 0;
    for (const Step& step : steps) {
        state.poll(step.events, kFrame);
        EXPECT_EQ(edgesOf(state, Key::E), step.expected) << "frame " << frame++;
    }
    // Q had no event at all, so E's events must not have leaked into it.
    EXPECT_EQ(edgesOf(state, Key::Q), (Edges{false, false, false}));
}

TEST(InputState, MouseButtonsAreKeysToo) {
    InputState state;
    const std::vector<InputEvent> press = {KeyDownEvent{Key::Mouse1}};
    state.poll(press, kFrame);
    EXPECT_TRUE(state.wasPressed(Key::Mouse1));
    EXPECT_FALSE(state.isHeld(Key::Mouse0));
    state.poll({}, kFrame);
    EXPECT_TRUE(state.isHeld(Key::Mouse1));
    EXPECT_FALSE(state.wasPressed(Key::Mouse1));  // holding counts once
}

// Frame by frame: which keys are held, and the expected smoothed and raw "Vertical".
struct AxisStep {
    bool up;
    bool down;
    float value;
    float raw;
};

// Plays the table on a fresh InputState, so runs with different key pairs don't affect each other.
// The table says which keys are down; events are sent just where that differs from the step
// before, and a key that stays down sends nothing more.
void runAxisSteps(const std::vector<AxisStep>& steps, Key upKey, Key downKey) {
    InputState state;
    bool upHeld = false;
    bool downHeld = false;
    int frame = 0;
    for (const AxisStep& step : steps) {
        state.beginFrame();
        if (step.up != upHeld) {
            // Naming InputEvent in the first branch gives the conditional one type to convert to;
            // the down and up events are different types.
            state.apply(step.up ? InputEvent{KeyDownEvent{upKey}} : KeyUpEvent{upKey});
        }
        if (step.down != downHeld) {
            state.apply(step.down ? InputEvent{KeyDownEvent{downKey}} : KeyUpEvent{downKey});
        }
        // The frame's time goes in here, after the key changes, so a key pressed in this step
        // already moves the axis by 0.3 in it.
        state.endPoll(kFrame);
        upHeld = step.up;
        downHeld = step.down;
        // The smoothed value is a sum of float steps and needs a tolerance; the raw one is exactly
        // -1, 0 or 1.
        EXPECT_NEAR(state.axis(InputAxis::Vertical), step.value, 1e-5f) << "frame " << frame;
        EXPECT_EQ(state.axisRaw(InputAxis::Vertical), step.raw) << "frame " << frame;
        ++frame;
    }
}

TEST(InputState, VerticalRampsUpFallsBackAndSnapsOnReversal) {
    // With steps of 0.3, 0.9 would go to 1.2 and is held at 1.0, and release then gives 0.7 and
    // 0.4. Pressing down at 0.4 starts again from 0, giving -0.3 rather than 0.1. With both keys
    // down the raw value is 0, so -0.6 falls back to -0.3 and then stops at 0 without passing it.
    const std::vector<AxisStep> steps = {
        {true, false, 0.3f, 1.0f},   {true, false, 0.6f, 1.0f},  {true, false, 0.9f, 1.0f},
        {true, false, 1.0f, 1.0f},   {true, false, 1.0f, 1.0f},   // capped at 1
        {false, false, 0.7f, 0.0f},  {false, false, 0.4f, 0.0f},  // falls back by gravity
        {false, true, -0.3f, -1.0f},  // reversal: snaps to 0, then moves the other way
        {false, true, -0.6f, -1.0f}, {true, true, -0.3f, 0.0f},  // both held cancel: falls back
        {false, false, 0.0f, 0.0f},  {false, false, 0.0f, 0.0f},
    };
    runAxisSteps(steps, Key::W, Key::S);
    runAxisSteps(steps, Key::UpArrow, Key::DownArrow);
}

TEST(InputState, KeyAxisSettingsChangeKeysRatesAndSnap) {
    InputState state;
    // Starts from the defaults and replaces just the positive key, so A remains the negative key
    // used further down.
    KeyAxisSettings settings = defaultKeyAxisSettings(InputAxis::Horizontal);
    settings.positive = Key::L;
    settings.sensitivity = 10.0f;
    settings.gravity = 1.0f;
    settings.snap = false;
    state.setKeyAxisSettings(InputAxis::Horizontal, settings);

    const std::vector<InputEvent> holdL = {KeyDownEvent{Key::L}};
    // 10 units/s for 0.05 s gives 0.5.
    state.poll(holdL, 0.05f);
    EXPECT_NEAR(state.axis(InputAxis::Horizontal), 0.5f, 1e-6f);
    state.poll({}, 0.0f);  // no time passes, nothing moves
    EXPECT_NEAR(state.axis(InputAxis::Horizontal), 0.5f, 1e-6f);
    state.poll({}, std::nanf(""));  // nor does a frame time that is not a number
    EXPECT_NEAR(state.axis(InputAxis::Horizontal), 0.5f, 1e-6f);
    // Both changes arrive in one poll, so A alone is held when the axis moves: 0.5 - 10 * 0.02 =
    // 0.3. With snap on, it would start from 0 and reach -0.2.
    const std::vector<InputEvent> reverse = {KeyUpEvent{Key::L}, KeyDownEvent{Key::A}};
    state.poll(reverse, 0.02f);  // no snap: glides through from 0.5
    EXPECT_NEAR(state.axis(InputAxis::Horizontal), 0.3f, 1e-6f);
    EXPECT_EQ(state.axisRaw(InputAxis::Horizontal), -1.0f);
    EXPECT_EQ(state.axis(InputAxis::Vertical), 0.0f);
}

TEST(InputState, MouseAxesArePerFrameMovementTimesSensitivity) {
    InputState state;
    state.setMouseSensitivity(0.5f);
    const std::vector<InputEvent> events = {MouseMotionEvent{4.0f, 2.0f},
                                            MouseMotionEvent{-1.0f, 6.0f},
                                            PointerPositionEvent{320.0f, 200.0f}};
    state.poll(events, kFrame);
    // Movements within a frame add up before scaling: (4 - 1) * 0.5 = 1.5 for x, and (2 + 6) * 0.5
    // = 4 for y, whose sign is then flipped. mouseMovement() gives the sums without scale or flip.
    EXPECT_EQ(state.axis(InputAxis::MouseX), 1.5f);
    EXPECT_EQ(state.axis(InputAxis::MouseY), -4.0f);  // the mouse pulled toward the player
    EXPECT_EQ(state.axisRaw(InputAxis::MouseX), 1.5f);
    EXPECT_EQ(state.mouseMovement(), Vec2(3.0f, 8.0f));
    EXPECT_EQ(state.pointerPosition(), Vec2(320.0f, 200.0f));

    state.poll({}, kFrame);
    EXPECT_EQ(state.axis(InputAxis::MouseX), 0.0f);
    EXPECT_EQ(state.pointerPosition(), Vec2(320.0f, 200.0f));  // the pointer stays put
}

// A stick off its centre sets the key axis outright; back at the centre the keys have it again.
TEST(InputState, SticksTakeOverTheKeyAxesWhileDeflected) {
    InputState state;
    // W pulls Vertical up while the stick pulls it down, so the result shows which of them wins.
    const std::vector<InputEvent> stick = {KeyDownEvent{Key::W},
                                           DeviceAxisEvent{InputAxis::Vertical, -0.4f},
                                           DeviceAxisEvent{InputAxis::Horizontal, 7.0f}};
    state.poll(stick, kFrame);
    EXPECT_EQ(state.axis(InputAxis::Vertical), -0.4f);
    EXPECT_EQ(state.axisRaw(InputAxis::Vertical), -0.4f);
    EXPECT_EQ(state.axis(InputAxis::Horizontal), 1.0f);  // clamped
    const std::vector<InputEvent> centred = {DeviceAxisEvent{InputAxis::Vertical, 0.0f},
                                             ScrollEvent{1.0f}, ScrollEvent{2.0f}};
    // The key value kept ramping beneath the stick: 0.3 in the first frame and 0.6 now. Had it
    // waited for the stick to return to its centre, it would be 0.3 here.
    state.poll(centred, kFrame);
    EXPECT_NEAR(state.axis(InputAxis::Vertical), 0.6f, 1e-6f);  // W held for two frames
    EXPECT_EQ(state.axisRaw(InputAxis::Vertical), 1.0f);
    EXPECT_EQ(state.scrolled(), 3.0f);
    state.poll({}, kFrame);
    EXPECT_EQ(state.scrolled(), 0.0f);
}

TEST(InputState, CursorLockFollowsRequestsAndDeviceReports) {
    InputState state;
    EXPECT_FALSE(state.isCursorLocked());
    // A request takes effect at once, without a poll; a later report from the device overrides it.
    state.setCursorLocked(true);
    EXPECT_TRUE(state.isCursorLocked());
    const std::vector<InputEvent> focusLost = {CursorLockEvent{false}};
    state.poll(focusLost, kFrame);
    EXPECT_FALSE(state.isCursorLocked());
}

}  // namespace
}  // namespace engine
