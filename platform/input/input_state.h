#pragma once

#include <array>
#include <bitset>
#include <span>
#include <vector>

#include "platform/input/input_axis.h"
#include "platform/input/input_event.h"
#include "platform/input/key.h"
#include "platform/math/vec2.h"

namespace engine {

/// What the player is doing with keyboard and mouse, as of the current frame. The frame's
/// poll step feeds it device events; the rest of the frame reads it.
///
/// "Pressed" and "released" mean the key went down or up at least once during this frame's
/// poll, so a tap shorter than a frame still counts as a press (and a release). Key axes are
/// smoothed by the frame time passed to the poll, so the same events and frame times always
/// give the same values.
class InputState {
  public:
    InputState();

    /// One poll step: starts a new frame, applies the events in order, then moves the key
    /// axes by `frameSeconds` (unit: s, >= 0).
    void poll(std::span<const InputEvent> events, float frameSeconds);

    /// The same in parts, for a device layer that applies events as it reads them.
    void beginFrame();
    void apply(const InputEvent& event);
    void endPoll(float frameSeconds);

    bool isHeld(Key key) const;
    bool wasPressed(Key key) const;
    bool wasReleased(Key key) const;

    /// Key axes: the smoothed value, -1 to 1. Mouse axes: the movement this frame times the
    /// mouse sensitivity (the same as axisRaw).
    float axis(InputAxis axis) const;
    /// Key axes: -1, 0 or 1 from the keys held now (opposite keys cancel). Mouse axes: as axis.
    float axisRaw(InputAxis axis) const;

    /// Pixels from the window's top-left corner, y downward; (0, 0) until a position came.
    Vec2 pointerPosition() const { return pointer_; }
    /// Whether a pointer position came yet: a run without a mouse (headless) may have none.
    bool hasPointerPosition() const { return hasPointer_; }
    /// Mouse movement during this frame's poll; unit: pixels, y downward.
    Vec2 mouseMovement() const { return mouseMovement_; }
    /// Mouse wheel turns during this frame's poll; unit: notches, positive away from the player.
    float scrolled() const { return scrolled_; }

    bool isCursorLocked() const { return cursorLocked_; }
    /// This frame's finger events, in the order they happened (the user interface's
    /// on-screen controls follow them).
    const std::vector<TouchEvent>& touches() const { return touches_; }
    /// The game's request to lock or free the cursor; the device layer follows it and reports
    /// changes of its own (the window losing focus) as CursorLockEvent.
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }

    /// Only for InputAxis::Horizontal and InputAxis::Vertical.
    void setKeyAxisSettings(InputAxis axis, const KeyAxisSettings& settings);
    /// Mouse axis units per pixel of movement.
    void setMouseSensitivity(float unitsPerPixel) { mouseSensitivity_ = unitsPerPixel; }

  private:
    static constexpr std::size_t kKeyAxisCount = 2;  // Horizontal and Vertical lead the list

    static std::size_t index(Key key);
    float keyAxisTarget(const KeyAxisSettings& settings) const;

    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> pressed_;
    std::bitset<kKeyCount> released_;
    std::array<KeyAxisSettings, kKeyAxisCount> keyAxisSettings_;
    std::array<float, kKeyAxisCount> keyAxisValues_{};
    std::array<float, kKeyAxisCount> deviceAxisValues_{};  ///< sticks; 0 leaves the keys in charge
    Vec2 pointer_;
    bool hasPointer_ = false;
    Vec2 mouseMovement_;
    float scrolled_ = 0.0f;
    float mouseSensitivity_ = 0.1f;
    bool cursorLocked_ = false;
    std::vector<TouchEvent> touches_;
};

}  // namespace engine
