/*
 * Checks the device event reader by feeding it hand-built SDL events and comparing the whole list
 * of reported input, so that order and unwanted extras count as well. Small builders make the
 * events, and readAll gathers a batch into one fresh report as a poll would. The reader's own
 * state carries over from batch to batch within a test, which the cursor, focus and gamepad tests
 * depend on. The tests also play the window's part by calling setCursorLocked themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/device_event_reader.h"

namespace engine {
namespace {

SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    // The builders start from a zeroed event and set only the fields the reader looks at.
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat;
    return event;
}

SDL_Event motion(Sint32 x, Sint32 y, Sint32 dx, Sint32 dy, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // Filled by position in SDL's order: type, timestamp, window, mouse, button state, x, y, then
    // the relative movement.
    event.motion = {SDL_MOUSEMOTION, 0, 0, which, 0, x, y, dx, dy};
    return event;
}

// Here `which` is the button's number, unlike in motion, where it is the mouse's id. The mouse id
// stays 0, so these clicks are not taken for ones made up from touches.
SDL_Event button(Uint32 type, Uint8 which, Sint32 x = 10, Sint32 y = 20) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event windowEvent(Uint8 what, Sint32 data1 = 0, Sint32 data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

SDL_Event padButton(Uint32 type, SDL_GameControllerButton which) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = static_cast<Uint8>(which);
    return event;
}

SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Does not call endPoll, so look from the right stick never shows up in this report; the gamepad
// test calls it separately.
DeviceReport readAll(DeviceEventReader& reader, const std::vector<SDL_Event>& events) {
    DeviceReport report;
    for (const SDL_Event& event : events)
        reader.read(event, report);
    return report;
}

TEST(DeviceEventReader, KeysAndMouseButtonsBecomeKeyEvents) {
    DeviceEventReader reader({800, 600});
    const DeviceReport report =
        readAll(reader, {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W),
                         keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1),  // auto-repeat
                         keyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_7),  // no name in the engine
                         keyEvent(SDL_KEYUP, SDL_SCANCODE_W), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_0),
                         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT),
                         button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X2)});
    // With a free cursor each button also says where the pointer was.
    const std::vector<InputEvent> expected = {
        KeyDownEvent{Key::W},         KeyUpEvent{Key::W},          KeyDownEvent{Key::Digit0},
        PointerPositionEvent{10, 20}, KeyDownEvent{Key::Mouse1},   PointerPositionEvent{10, 20},
        KeyUpEvent{Key::Mouse4}};
    EXPECT_EQ(report.input, expected);
}

TEST(DeviceEventReader, AFreeCursorPointsAndClicksAndALockedOneOnlyTurns) {
    DeviceEventReader reader({800, 600});
    // Button 1 is SDL's left button. The last motion carries the touch mouse id and must add
    // nothing.
    DeviceReport free = readAll(reader, {motion(100, 50, 3, -2), button(SDL_MOUSEBUTTONDOWN, 1),
                                         motion(5, 5, 1, 1, SDL_TOUCH_MOUSEID)});
    // The click lands where the button went down, which the interface needs.
    const std::vector<InputEvent> pointing = {MouseMotionEvent{3, -2},
                                              PointerPositionEvent{100, 50},
                                              PointerPositionEvent{10, 20},
                                              KeyDownEvent{Key::Mouse0}};
    EXPECT_EQ(free.input, pointing);

    reader.setCursorLocked(true);
    // The button pressed while the cursor was free is released under the lock: the key-up still
    // comes, but without a pointer position.
    DeviceReport locked = readAll(reader, {motion(400, 300, -7, 4), button(SDL_MOUSEBUTTONUP, 1)});
    const std::vector<InputEvent> turning = {MouseMotionEvent{-7, 4}, KeyUpEvent{Key::Mouse0}};
    EXPECT_EQ(locked.input, turning);
}

// Escape frees the cursor from mouse look; the click back into the window locks it again and
// is no strike: neither its press nor its release reaches the game.
TEST(DeviceEventReader, EscapeFreesTheCursorAndTheNextClickTakesThePlayerBack) {
    DeviceEventReader reader({800, 600});
    reader.setCursorLocked(true);
    DeviceReport escape = readAll(reader, {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)});
    EXPECT_TRUE(escape.cursorFreed);
    EXPECT_EQ(escape.input, std::vector<InputEvent>{KeyDownEvent{Key::Escape}});
    // The reader only asked for the cursor to be freed. Without this call it would still count as
    // locked, and the click below would be reported as a normal one.
    reader.setCursorLocked(false);

    DeviceReport back = readAll(reader, {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT),
                                         button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)});
    EXPECT_TRUE(back.cursorResumed);
    EXPECT_TRUE(back.input.empty());
    // Answers cursorResumed as the window would; from here on a click is a strike again.
    reader.setCursorLocked(true);
    DeviceReport strike = readAll(reader, {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)});
    EXPECT_FALSE(strike.cursorResumed);
    EXPECT_EQ(strike.input, std::vector<InputEvent>{KeyDownEvent{Key::Mouse0}});

    // A game that frees the cursor itself wants no relock on the next click.
    reader.setCursorLocked(false);
    // No Escape or loss of focus came before this unlock, so no resume is pending and the right
    // click stays an ordinary one.
    EXPECT_FALSE(readAll(reader, {button(SDL_MOUSEBUTTONDOWN, 3)}).cursorResumed);
}

TEST(DeviceEventReader, LosingFocusLetsGoOfEverythingHeld) {
    DeviceEventReader reader({800, 600});
    reader.setCursorLocked(true);
    // Pressed in the order W, right mouse button, pad A, which become W, Mouse1 and Space. The
    // expected list differs from that order because releases follow the numbering of Key, so
    // reordering Key would change it.
    readAll(reader, {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W), button(SDL_MOUSEBUTTONDOWN, 3),
                     padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)});
    const DeviceReport lost = readAll(reader, {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    const std::vector<InputEvent> released = {KeyUpEvent{Key::W}, KeyUpEvent{Key::Space},
                                              KeyUpEvent{Key::Mouse1}};
    EXPECT_EQ(lost.input, released);  // in key order
    EXPECT_TRUE(lost.cursorFreed);
}

TEST(DeviceEventReader, GamepadButtonsSticksAndTriggersDriveTheGamesInputs) {
    DeviceEventReader reader({800, 600});
    // The left stick pushed away gives -32767, and the reader turns the sign so that it reads as 1
    // on the vertical axis.
    const DeviceReport pad = readAll(
        reader, {padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
                 padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE),  // unmapped
                 padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767),                        // pushed away
                 padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767),                        // unchanged
                 padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000),          // in the dead zone
                 padAxis(SDL_CONTROLLER_AXIS_LEFTX, 19660),         // 0.6 of full tilt
                 padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000),  // past the press point
                 padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000),  // between: still held
                 padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 5000),   // let go
                 padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)});
    // Ten events leave five inputs: one button, one change on each move axis, and the trigger's
    // press and release. The right stick adds none until endPoll. This is an ASSERT because the
    // lines below index into the list.
    ASSERT_EQ(pad.input.size(), 5u);
    EXPECT_EQ(pad.input[0], InputEvent{KeyDownEvent{Key::E}});
    EXPECT_EQ(pad.input[1], (InputEvent{DeviceAxisEvent{InputAxis::Vertical, 1.0f}}));
    const auto& sideways = std::get<DeviceAxisEvent>(pad.input[2]);
    EXPECT_EQ(sideways.axis, InputAxis::Horizontal);
    // 19660 / 32767 is only close to 0.6, hence the tolerance.
    EXPECT_NEAR(sideways.value, 0.5f, 1e-3f);  // (0.6 - 0.2) / 0.8
    EXPECT_EQ(pad.input[3], InputEvent{KeyDownEvent{Key::Mouse0}});
    EXPECT_EQ(pad.input[4], InputEvent{KeyUpEvent{Key::Mouse0}});

    DeviceReport look;
    reader.endPoll(0.1f, look);
    ASSERT_EQ(look.input.size(), 1u);
    EXPECT_EQ(look.input[0], (InputEvent{MouseMotionEvent{90.0f, 0.0f}}));  // 900 px/s for 0.1 s

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 4;
    const DeviceReport gone = readAll(reader, {removed});
    EXPECT_EQ(gone.controllersRemoved, std::vector<SDL_JoystickID>{4});
    // Keys come before axes, as the reader releases them in that order. Mouse0 is not among them
    // because the trigger had already been let go.
    const std::vector<InputEvent> letGo = {KeyUpEvent{Key::E},
                                           DeviceAxisEvent{InputAxis::Horizontal, 0.0f},
                                           DeviceAxisEvent{InputAxis::Vertical, 0.0f}};
    EXPECT_EQ(gone.input, letGo);
    DeviceReport still;
    reader.endPoll(0.1f, still);
    // Unplugging also cleared the stored right stick, which was still at full tilt; otherwise this
    // call would report another 90 pixels.
    EXPECT_TRUE(still.input.empty());
}

TEST(DeviceEventReader, FingersBecomeTouchEventsInWindowPixels) {
    DeviceEventReader reader({800, 600});
    // The resize sits between the touches on purpose: the first is scaled by 800 x 600 (0.5 * 800
    // = 400, 0.25 * 600 = 150), the later ones by 1000 x 500.
    const DeviceReport touches =
        readAll(reader, {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                         windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500),
                         finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), finger(SDL_FINGERUP, 7, 1, 1)});
    const std::vector<InputEvent> expected = {TouchEvent{7, TouchPhase::down, 400, 150},
                                              TouchEvent{7, TouchPhase::move, 500, 250},
                                              TouchEvent{7, TouchPhase::up, 1000, 500}};
    EXPECT_EQ(touches.input, expected);
    EXPECT_EQ(touches.resizedTo, Vec2(1000, 500));
}

TEST(DeviceEventReader, WheelScrollsAndClosingQuits) {
    DeviceEventReader reader({800, 600});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The reader takes the fractional preciseY, so the whole-number y can stay 0.
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const DeviceReport report = readAll(reader, {wheel, quit});
    EXPECT_EQ(report.input, std::vector<InputEvent>{ScrollEvent{-2.0f}});
    EXPECT_TRUE(report.quit);
    // A close request for the window sets the same flag as SDL_QUIT; the fresh report shows that
    // it did so by itself.
    EXPECT_TRUE(readAll(reader, {windowEvent(SDL_WINDOWEVENT_CLOSE)}).quit);
}

}  // namespace
}  // namespace engine
