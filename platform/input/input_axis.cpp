#include "platform/input/input_axis.h"

#include <array>
#include <cassert>
#include <string>

namespace engine {
namespace {

constexpr std::array<std::string_view, kInputAxisCount> kAxisNames = {"Horizontal", "Vertical",
                                                                      "Mouse X", "Mouse Y"};

}  // namespace

std::string_view axisName(InputAxis axis) {
    const auto index = static_cast<std::size_t>(axis);
    assert(index < kInputAxisCount && "not an input axis");
    return kAxisNames[index];
}

Outcome<InputAxis> parseAxisName(std::string_view name) {
    for (std::size_t i = 0; i < kInputAxisCount; ++i) {
        if (kAxisNames[i] == name) {
            return static_cast<InputAxis>(i);
        }
    }
    return Outcome<InputAxis>::failure("unknown input axis \"" + std::string(name) +
                                       "\"; expected Horizontal, Vertical, Mouse X or Mouse Y");
}

KeyAxisSettings defaultKeyAxisSettings(InputAxis axis) {
    assert((axis == InputAxis::Horizontal || axis == InputAxis::Vertical) && "not a key axis");
    KeyAxisSettings settings;
    if (axis == InputAxis::Vertical) {
        settings.positive = Key::W;
        settings.negative = Key::S;
        settings.alternatePositive = Key::UpArrow;
        settings.alternateNegative = Key::DownArrow;
    }
    return settings;
}

}  // namespace engine
