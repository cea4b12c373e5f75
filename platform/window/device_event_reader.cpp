/*
 * Translates SDL events one at a time into engine input, appending to a DeviceReport in the order
 * they arrive. Reported keys from keyboard, mouse and pad all pass through press and release,
 * which keep held_ in step with what was reported. Cursor changes are only announced in the
 * report; the locked state itself changes when setCursorLocked is called. The right stick is
 * merely stored by read and becomes motion in endPoll, which belongs after the poll's events, once
 * per frame.
 */
#include "platform/window/device_event_reader.h"

#include <algorithm>
#include <cmath>

#include "platform/window/device_keys.h"

namespace engine {
namespace {

/// A trigger counts as a pressed button beyond this share of its travel, and as released
/// again below the lower one, so a trigger held near the threshold does not flicker.
constexpr float kTriggerPress = 0.5f;
constexpr float kTriggerRelease = 0.3f;

/// A stick axis from SDL's -32768..32767 to -1..1, the dead zone cut out and the rest
/// stretched so that just past it the value starts from 0.
float stickValue(Sint16 raw) {
    // The range is lopsided: -32768 / 32767 lies just below -1, and the clamp trims it.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float size = std::fabs(value);
    if (size <= DeviceEventReader::kStickDeadZone)
        return 0.0f;
    // A raw 19660 is 0.6 of full tilt and becomes (0.6 - 0.2) / 0.8 = 0.5; copysign puts back the
    // direction that fabs removed.
    return std::copysign(
        (size - DeviceEventReader::kStickDeadZone) / (1.0f - DeviceEventReader::kStickDeadZone),
        value);
}

}  // namespace

void DeviceEventReader::press(Key key, DeviceReport& report) {
    // The key's number is its index in the bitset, so it must stay below kKeyCount.
    held_.set(static_cast<std::size_t>(key));
    report.input.emplace_back(KeyDownEvent{key});
}

// Clears the key in both sets, whichever device let it go, and reports the key-up even when no
// press was recorded.
void DeviceEventReader::release(Key key, DeviceReport& report) {
    held_.reset(static_cast<std::size_t>(key));
    heldByGamepad_.reset(static_cast<std::size_t>(key));
    report.input.emplace_back(KeyUpEvent{key});
}

void DeviceEventReader::setCursorLocked(bool locked) {
    cursorLocked_ = locked;
    // Locking settles a pending resume. Without this, a game that later frees the cursor itself
    // would find the next click locking it again.
    if (locked)
        resumeOnClick_ = false;
}

void DeviceEventReader::read(const SDL_Event& event, DeviceReport& report) {
    switch (event.type) {
        case SDL_QUIT:
            report.quit = true;
            break;
        case SDL_WINDOWEVENT:
            readWindow(event.window, report);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0)
                break;  // holding a key is one press
            const std::optional<Key> key = keyOfScancode(event.key.keysym.scancode);
            if (!key)
                break;
            if (event.type == SDL_KEYDOWN) {
                // Start on a gamepad takes the same path further down. The cursor still counts as
                // locked here until setCursorLocked(false) is called, and Escape itself is
                // reported as an ordinary key as well.
                if (*key == Key::Escape && cursorLocked_) {
                    report.cursorFreed = true;
                    resumeOnClick_ = true;
                }
                press(*key, report);
            } else {
                release(*key, report);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            report.input.emplace_back(MouseMotionEvent{static_cast<float>(event.motion.xrel),
                                                       static_cast<float>(event.motion.yrel)});
            if (!cursorLocked_) {
                const Vec2 at{static_cast<float>(event.motion.x),
                              static_cast<float>(event.motion.y)};
                report.input.emplace_back(PointerPositionEvent{at.x, at.y});
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID)
                readMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, report);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                break;
            // SDL marks a wheel whose direction is reversed; the sign is turned back, so a flipped
            // 2.0 is reported as -2.0.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            report.input.emplace_back(ScrollEvent{event.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto phase = event.type == SDL_FINGERDOWN ? TouchPhase::down
                               : event.type == SDL_FINGERUP ? TouchPhase::up
                                                            : TouchPhase::move;
            // SDL gives finger positions as shares of the window, 0 to 1.
            const Vec2 at{event.tfinger.x * windowSize_.x, event.tfinger.y * windowSize_.y};
            report.input.emplace_back(
                TouchEvent{static_cast<std::int64_t>(event.tfinger.fingerId), phase, at.x, at.y});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            report.controllersAdded.push_back(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            report.controllersRemoved.push_back(event.cdevice.which);
            // What the pad held is let go; with several pads this also frees the others'
            // buttons, which their next press restores.
            for (std::size_t i = 0; i < kKeyCount; ++i) {
                // release clears the key's bit in heldByGamepad_ as the loop goes, so afterwards
                // the set is empty.
                if (heldByGamepad_[i])
                    release(static_cast<Key>(i), report);
            }
            for (std::size_t axis = 0; axis < moveStick_.size(); ++axis) {
                // Only an axis away from the centre gets an event; one that already reported 0
                // stays silent.
                if (moveStick_[axis] != 0.0f) {
                    moveStick_[axis] = 0.0f;
                    report.input.emplace_back(DeviceAxisEvent{static_cast<InputAxis>(axis), 0.0f});
                }
            }
            // No event is needed here: the look stick only matters in endPoll, and the loop above
            // has already released the trigger keys, since a trigger press marks them in
            // heldByGamepad_ too.
            lookStick_ = {};
            triggers_ = {};
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            const std::optional<Key> key = keyOfGamepadButton(button);
            if (!key)
                break;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                // press records the key in held_ only, so the pad's share is marked here;
                // unplugging the pad relies on it to know what to release.
                heldByGamepad_.set(static_cast<std::size_t>(*key));
                if (*key == Key::Escape && cursorLocked_) {
                    report.cursorFreed = true;
                    resumeOnClick_ = true;
                }
                press(*key, report);
            } else {
                release(*key, report);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            readAxis(event.caxis, report);
            break;
        default:
            break;
    }
}

void DeviceEventReader::readMouseButton(const SDL_MouseButtonEvent& button, bool down,
                                        DeviceReport& report) {
    const std::optional<Key> key = keyOfMouseButton(button.button);
    if (!key)
        return;
    // All three must hold: a click that arrives after the cursor was freed but before
    // setCursorLocked(false) is still an ordinary click.
    if (down && resumeOnClick_ && !cursorLocked_) {
        // The click that takes the player back into the game does nothing else.
        report.cursorResumed = true;
        resumeOnClick_ = false;
        // Kept as SDL's button number so that the matching release can be recognised. The press
        // never entered held_, so losing focus does not report a release for it.
        swallowedButton_ = button.button;
        return;
    }
    // An empty optional equals no button, so with nothing swallowed each release goes on to be
    // reported.
    if (!down && swallowedButton_ == button.button) {
        swallowedButton_.reset();
        return;
    }
    // The position goes in ahead of the key event, so whoever reads the input in order knows the
    // place before the press or release.
    if (!cursorLocked_) {
        // A free cursor's click lands where the button went, which the interface needs.
        report.input.emplace_back(PointerPositionEvent{static_cast<float>(button.x),
                                                       static_cast<float>(button.y)});
    }
    if (down)
        press(*key, report);
    else
        release(*key, report);
}

void DeviceEventReader::readAxis(const SDL_ControllerAxisEvent& motion, DeviceReport& report) {
    // Only the sticks use this value; the triggers start from the raw number, so the dead zone
    // does not shift their thresholds.
    const float value = stickValue(motion.value);
    // Reports an axis only when its value changed, so jitter inside the dead zone adds nothing.
    // Comparing floats exactly is fine here: the dead zone yields an exact 0, and the -0.0 from
    // the negated vertical axis equals it. The axis number indexes two entries, so it must be 0 or
    // 1.
    const auto moveAxis = [&](InputAxis axis, float newValue) {
        float& last = moveStick_[static_cast<std::size_t>(axis)];
        if (newValue != last) {
            last = newValue;
            report.input.emplace_back(DeviceAxisEvent{axis, newValue});
        }
    };
    // Between the two thresholds nothing changes. A pull to 20000 (about 0.61) presses the key,
    // easing to 12000 (about 0.37) keeps it held, and 5000 (about 0.15) releases it.
    const auto trigger = [&](std::size_t side, Key key) {
        const float pulled = std::max(0.0f, static_cast<float>(motion.value) / 32767.0f);
        if (!triggers_[side] && pulled > kTriggerPress) {
            triggers_[side] = true;
            heldByGamepad_.set(static_cast<std::size_t>(key));
            press(key, report);
        } else if (triggers_[side] && pulled < kTriggerRelease) {
            triggers_[side] = false;
            release(key, report);
        }
    };
    switch (motion.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            moveAxis(InputAxis::Horizontal, value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            moveAxis(InputAxis::Vertical, -value);  // SDL's y grows toward the player
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            lookStick_.x = value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            lookStick_.y = value;  // downward, as mouse movement counts it
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            trigger(0, Key::Mouse1);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            trigger(1, Key::Mouse0);
            break;
        default:
            break;
    }
}

void DeviceEventReader::readWindow(const SDL_WindowEvent& window, DeviceReport& report) {
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Finger events read later are scaled by this size, so it has to be updated in event
            // order. If several resizes come in one poll, the report keeps the last.
            windowSize_ = {static_cast<float>(window.data1), static_cast<float>(window.data2)};
            report.resizedTo = windowSize_;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys are let go whether or not the cursor is locked; only a locked cursor also asks
            // to be freed and waits for the click that resumes.
            releaseAll(report);
            if (cursorLocked_) {
                report.cursorFreed = true;
                resumeOnClick_ = true;
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            report.quit = true;
            break;
        default:
            break;
    }
}

// Goes through the keys by number, so the releases come in key order, not in the order of
// pressing. Clearing triggers_ means that a trigger still pulled counts as a new press at its next
// motion past the press point.
void DeviceEventReader::releaseAll(DeviceReport& report) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (held_[i])
            release(static_cast<Key>(i), report);
    }
    triggers_ = {};
}

void DeviceEventReader::endPoll(float frameSeconds, DeviceReport& report) {
    // The negated comparison turns away a NaN frame time along with zero and negative ones.
    if (lookStick_ == Vec2() || !(frameSeconds > 0.0f))
        return;
    // A long stall counts as at most a quarter of a second, so full tilt turns by no more than 900
    // * 0.25 = 225 pixels per axis in one call.
    const float pixels = kLookPixelsPerSecond * std::min(frameSeconds, 0.25f);
    report.input.emplace_back(MouseMotionEvent{lookStick_.x * pixels, lookStick_.y * pixels});
}

}  // namespace engine
