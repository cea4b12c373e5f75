#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/outcome.h"
#include "platform/input/key.h"

namespace engine {

/// The named input axes. Key axes run from -1 to 1; mouse axes are this frame's movement.
enum class InputAxis : std::uint8_t {
    Horizontal,  ///< "Horizontal": D or RightArrow positive, A or LeftArrow negative
    Vertical,    ///< "Vertical": W or UpArrow positive, S or DownArrow negative
    MouseX,      ///< "Mouse X": rightward mouse movement this frame times the sensitivity
    MouseY,      ///< "Mouse Y": upward (away from the player) mouse movement, likewise
    Count        ///< number of axes, not an axis
};

inline constexpr std::size_t kInputAxisCount = static_cast<std::size_t>(InputAxis::Count);

/// "Horizontal", "Vertical", "Mouse X" or "Mouse Y".
std::string_view axisName(InputAxis axis);
/// The axis of a name written by axisName; an unknown name fails with the list of names.
Outcome<InputAxis> parseAxisName(std::string_view name);

/// How a key axis follows its keys, as players expect from keyboard movement: it ramps up
/// rather than jumping to full speed, drops straight to 0 when the direction is reversed,
/// and falls back to 0 when nothing is held.
struct KeyAxisSettings {
    Key positive = Key::D;
    Key negative = Key::A;
    Key alternatePositive = Key::RightArrow;
    Key alternateNegative = Key::LeftArrow;
    float sensitivity = 3.0f;  ///< toward a held direction; unit: axis units per second
    float gravity = 3.0f;      ///< back to 0 while neither direction is held; unit: per second
    bool snap = true;          ///< on reversal, jump to 0 before moving the other way
};

/// The settings of "Horizontal" (A/D, arrows) and "Vertical" (W/S, arrows) out of the box.
KeyAxisSettings defaultKeyAxisSettings(InputAxis axis);

}  // namespace engine
