#pragma once

#include <cstdint>
#include <variant>

#include "platform/input/input_axis.h"
#include "platform/input/key.h"

namespace engine {

/// A key or mouse button went down. A repeat while already held is not a new press.
struct KeyDownEvent {
    Key key;
    bool operator==(const KeyDownEvent&) const = default;
};

/// A key or mouse button came up.
struct KeyUpEvent {
    Key key;
    bool operator==(const KeyUpEvent&) const = default;
};

/// The mouse moved, in pixels: x to the right, y downward (screen direction). Reported
/// whether or not the cursor is locked.
struct MouseMotionEvent {
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    bool operator==(const MouseMotionEvent&) const = default;
};

/// Where the pointer is, in pixels from the window's top-left corner, y downward.
struct PointerPositionEvent {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const PointerPositionEvent&) const = default;
};

/// The cursor became locked (hidden and held in the window, for mouse look) or free again.
struct CursorLockEvent {
    bool locked = false;
    bool operator==(const CursorLockEvent&) const = default;
};

/// A stick moved a key axis ("Horizontal" or "Vertical") to `value`, from -1 to 1. While the
/// stick is off its centre (value not 0) it sets the axis instead of the keys.
struct DeviceAxisEvent {
    InputAxis axis = InputAxis::Horizontal;
    float value = 0.0f;
    bool operator==(const DeviceAxisEvent&) const = default;
};

/// The mouse wheel turned: positive away from the player (scrolling up), in notches.
struct ScrollEvent {
    float delta = 0.0f;
    bool operator==(const ScrollEvent&) const = default;
};

/// What a finger did on a touch screen.
enum class TouchPhase : std::uint8_t { down, move, up };

/// A finger touched the screen, moved on it or left it, at a position in pixels from the
/// window's top-left corner, y downward. `finger` tells the fingers apart while they are down.
struct TouchEvent {
    std::int64_t finger = 0;
    TouchPhase phase = TouchPhase::down;
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const TouchEvent&) const = default;
};

/// One thing that happened on an input device, delivered during a frame's poll step.
using InputEvent = std::variant<KeyDownEvent, KeyUpEvent, MouseMotionEvent, PointerPositionEvent,
                                CursorLockEvent, DeviceAxisEvent, ScrollEvent, TouchEvent>;

}  // namespace engine
