#pragma once

#include <cstdint>
#include <string>

#include "platform/base/outcome.h"
#include "platform/core/field_traits.h"

namespace engine {

/// A colour with red, green, blue and alpha from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// From 8-bit channels: each divided by 255.
    static constexpr Color fromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                     std::uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    bool operator==(const Color&) const = default;
};

/// In files: [r, g, b] or [r, g, b, a], each from 0 to 1.
template <>
struct FieldTraits<Color> {
    static std::string typeName() { return "Color"; }
    static Outcome<void> read(const DataNode& node, Color& out, LoadContext& context);
};

}  // namespace engine
