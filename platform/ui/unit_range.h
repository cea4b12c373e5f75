#pragma once

#include <string>

#include "platform/base/outcome.h"
#include "platform/core/field_traits.h"
#include "platform/math/vec2.h"

namespace engine {

/// A point given in fractions of a rectangle's width and height, each from 0 to 1 (an anchor
/// or a pivot); (0, 0) is the top-left corner.
struct UnitPoint {
    float x = 0.0f;
    float y = 0.0f;

    Vec2 vec() const { return {x, y}; }
    bool operator==(const UnitPoint&) const = default;
};

/// A number from 0 to 1 (a slider's value).
struct UnitFraction {
    float value = 0.0f;
    bool operator==(const UnitFraction&) const = default;
};

/// In files: [x, y], each from 0 to 1.
template <>
struct FieldTraits<UnitPoint> {
    static std::string typeName() { return "UnitPoint"; }
    static Outcome<void> read(const DataNode& node, UnitPoint& out, LoadContext& context);
};

/// In files: a number from 0 to 1.
template <>
struct FieldTraits<UnitFraction> {
    static std::string typeName() { return "a number from 0 to 1"; }
    static Outcome<void> read(const DataNode& node, UnitFraction& out, LoadContext& context);
};

}  // namespace engine
