#include "platform/input/input_state.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

float moveToward(float current, float target, float maxStep) {
    if (std::fabs(target - current) <= maxStep) {
        return target;
    }
    return current + (target > current ? maxStep : -maxStep);
}

std::size_t keyAxisIndex(InputAxis axis) {
    assert((axis == InputAxis::Horizontal || axis == InputAxis::Vertical) && "not a key axis");
    return static_cast<std::size_t>(axis);
}

}  // namespace

InputState::InputState()
    : keyAxisSettings_{defaultKeyAxisSettings(InputAxis::Horizontal),
                       defaultKeyAxisSettings(InputAxis::Vertical)} {}

std::size_t InputState::index(Key key) {
    const auto i = static_cast<std::size_t>(key);
    assert(i < kKeyCount && "not a key code");
    return i;
}

void InputState::poll(std::span<const InputEvent> events, float frameSeconds) {
    beginFrame();
    for (const InputEvent& event : events) {
        apply(event);
    }
    endPoll(frameSeconds);
}

void InputState::beginFrame() {
    pressed_.reset();
    released_.reset();
    mouseMovement_ = Vec2();
    scrolled_ = 0.0f;
    touches_.clear();
}

void InputState::apply(const InputEvent& event) {
    if (const auto* down = std::get_if<KeyDownEvent>(&event)) {
        const std::size_t i = index(down->key);
        if (!held_[i]) {  // auto-repeat of a held key is no new press
            held_.set(i);
            pressed_.set(i);
        }
    } else if (const auto* up = std::get_if<KeyUpEvent>(&event)) {
        const std::size_t i = index(up->key);
        if (held_[i]) {
            held_.reset(i);
            released_.set(i);
        }
    } else if (const auto* motion = std::get_if<MouseMotionEvent>(&event)) {
        mouseMovement_ += Vec2(motion->deltaX, motion->deltaY);
    } else if (const auto* pointer = std::get_if<PointerPositionEvent>(&event)) {
        pointer_ = Vec2(pointer->x, pointer->y);
        hasPointer_ = true;
    } else if (const auto* lock = std::get_if<CursorLockEvent>(&event)) {
        cursorLocked_ = lock->locked;
    } else if (const auto* stick = std::get_if<DeviceAxisEvent>(&event)) {
        if (stick->axis == InputAxis::Horizontal || stick->axis == InputAxis::Vertical) {
            const float value = std::isfinite(stick->value) ? stick->value : 0.0f;
            deviceAxisValues_[keyAxisIndex(stick->axis)] = std::clamp(value, -1.0f, 1.0f);
        }
    } else if (const auto* scroll = std::get_if<ScrollEvent>(&event)) {
        if (std::isfinite(scroll->delta))
            scrolled_ += scroll->delta;
    } else if (const auto* touch = std::get_if<TouchEvent>(&event)) {
        if (std::isfinite(touch->x) && std::isfinite(touch->y))
            touches_.push_back(*touch);
    }
}

void InputState::endPoll(float frameSeconds) {
    const float seconds = frameSeconds > 0.0f ? frameSeconds : 0.0f;  // NaN counts as 0
    for (std::size_t i = 0; i < kKeyAxisCount; ++i) {
        const KeyAxisSettings& settings = keyAxisSettings_[i];
        float& value = keyAxisValues_[i];
        const float target = keyAxisTarget(settings);
        if (target == 0.0f) {
            value = moveToward(value, 0.0f, settings.gravity * seconds);
            continue;
        }
        if (settings.snap && value * target < 0.0f) {
            value = 0.0f;
        }
        value = moveToward(value, target, settings.sensitivity * seconds);
    }
}

float InputState::keyAxisTarget(const KeyAxisSettings& settings) const {
    const bool positive = isHeld(settings.positive) || isHeld(settings.alternatePositive);
    const bool negative = isHeld(settings.negative) || isHeld(settings.alternateNegative);
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

bool InputState::isHeld(Key key) const {
    return held_[index(key)];
}
bool InputState::wasPressed(Key key) const {
    return pressed_[index(key)];
}
bool InputState::wasReleased(Key key) const {
    return released_[index(key)];
}

float InputState::axis(InputAxis axis) const {
    if (axis == InputAxis::MouseX || axis == InputAxis::MouseY) {
        return axisRaw(axis);
    }
    const std::size_t i = keyAxisIndex(axis);
    return deviceAxisValues_[i] != 0.0f ? deviceAxisValues_[i] : keyAxisValues_[i];
}

float InputState::axisRaw(InputAxis axis) const {
    switch (axis) {
        case InputAxis::MouseX:
            return mouseMovement_.x * mouseSensitivity_;
        case InputAxis::MouseY:
            // Screen y grows downward; pushing the mouse away should look up.
            return -mouseMovement_.y * mouseSensitivity_;
        default: {
            const std::size_t i = keyAxisIndex(axis);
            return deviceAxisValues_[i] != 0.0f ? deviceAxisValues_[i]
                                                : keyAxisTarget(keyAxisSettings_[i]);
        }
    }
}

void InputState::setKeyAxisSettings(InputAxis axis, const KeyAxisSettings& settings) {
    assert(settings.sensitivity >= 0.0f && settings.gravity >= 0.0f && "rates are speeds");
    keyAxisSettings_[keyAxisIndex(axis)] = settings;
}

}  // namespace engine
