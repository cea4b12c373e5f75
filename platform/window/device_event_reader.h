#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/math/vec2.h"

namespace engine {

/// What the device events of one poll amount to.
struct DeviceReport {
    /// For the input service, in order (the user interface follows the input state).
    std::vector<InputEvent> input;
    /// The window's new inner size, unit: pixels.
    std::optional<Vec2> resizedTo;
    /// Game controllers plugged in (SDL device indexes) and pulled out (instance ids).
    std::vector<int> controllersAdded;
    std::vector<SDL_JoystickID> controllersRemoved;
    /// The window was asked to close.
    bool quit = false;
    /// The player took the cursor back from mouse look (Escape, or the window lost focus).
    bool cursorFreed = false;
    /// The player clicked into the window after that: the cursor is to be locked again.
    bool cursorResumed = false;
};

/// Turns SDL's device events into the engine's input events and window changes. Holds what a translation needs to remember: whether the cursor is locked,
/// which keys are down (to let them go when the window loses focus), the sticks and triggers.
///
/// Mouse: buttons are keys Mouse0 to Mouse4, the wheel scrolls; movement is reported always,
/// the pointer position only while the cursor is free (a locked cursor stays in the middle).
/// Touches become touch events; SDL's mouse events made up from touches are
/// ignored, so a finger does not also click. Game controllers: see keyOfGamepadButton.
class DeviceEventReader {
  public:
    /// The right stick's look speed at full tilt, as mouse movement. Unit: pixels per second.
    static constexpr float kLookPixelsPerSecond = 900.0f;
    /// Stick travel ignored around the centre, a share of full tilt (worn sticks drift).
    static constexpr float kStickDeadZone = 0.2f;

    explicit DeviceEventReader(Vec2 windowSize) : windowSize_(windowSize) {}

    /// Adds what `event` means to `report`.
    void read(const SDL_Event& event, DeviceReport& report);
    /// After a poll's events: the right stick's look for a frame of `frameSeconds`.
    void endPoll(float frameSeconds, DeviceReport& report);

    /// The cursor is now locked (mouse look) or free, as the window was told.
    void setCursorLocked(bool locked);
    bool cursorLocked() const { return cursorLocked_; }

  private:
    void press(Key key, DeviceReport& report);
    void release(Key key, DeviceReport& report);
    void readMouseButton(const SDL_MouseButtonEvent& button, bool down, DeviceReport& report);
    void readAxis(const SDL_ControllerAxisEvent& motion, DeviceReport& report);
    void readWindow(const SDL_WindowEvent& window, DeviceReport& report);
    /// Lets go of every key held (the window no longer hears their release).
    void releaseAll(DeviceReport& report);

    Vec2 windowSize_;
    bool cursorLocked_ = false;
    /// The cursor was taken back from mouse look; the next click locks it again.
    bool resumeOnClick_ = false;
    /// The button whose press resumed mouse look: its release is not reported either.
    std::optional<Uint8> swallowedButton_;
    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> heldByGamepad_;
    std::array<float, 2> moveStick_{};  ///< last Horizontal, Vertical reported
    Vec2 lookStick_;
    std::array<bool, 2> triggers_{};  ///< left, right: held as mouse buttons
};

}  // namespace engine
