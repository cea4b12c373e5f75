/*
 * Converts numbers to text and data nodes to typed field values. Each reader tests the node first
 * and assigns only once the whole value is accepted, so a failed read leaves the caller's field as
 * it was and returns an error naming the expected form. Vectors and rotations pass through a local
 * array that readTuple fills with readFloat or readInt32. Object references are looked up by the
 * LoadContext, whose own error is handed on.
 */
#include "platform/core/field_traits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

std::string describeNumber(std::int64_t value) {
    return std::to_string(value);
}

std::string describeNumber(float value) {
    char text[32];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // float: 0.1f gives "0.1", where std::to_string would give "0.100000". It adds no terminating
    // zero, hence the string built from the range up to `end`.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

namespace {

bool readFloat(const DataNode& node, float& out) {
    if (!node.isNumber())
        return false;
    const double value = node.number();
    // The range is tested while the value is still a double, because casting one beyond float's
    // range is undefined: 1e39 is refused here. NaN needs the isfinite test, since it compares
    // false with any limit. Lost precision is accepted, so 0.1 becomes the nearest float.
    if (!std::isfinite(value) ||
        std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool readInt32(const DataNode& node, std::int32_t& out) {
    if (!node.isInteger())
        return false;
    const std::int64_t value = node.integer();
    // Compared as 64 bits before narrowing, so 2147483648 is refused instead of wrapping to a
    // negative number.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

/// Reads a list of exactly N elements with `readOne`.
template <std::size_t N, typename T, typename ReadOne>
bool readTuple(const DataNode& node, std::array<T, N>& out, ReadOne readOne) {
    // The length must match exactly, and is checked before any element is read: neither missing
    // nor surplus elements are tolerated.
    if (!node.isList() || node.size() != N)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        // A failure midway leaves the earlier elements written: [1, "a", 3] fails with out[0]
        // already 1. Callers therefore pass a scratch array, not the field itself.
        if (!readOne(node.element(i), out[i]))
            return false;
    }
    return true;
}

}  // namespace

Outcome<void> FieldTraits<bool>::read(const DataNode& node, bool& out, LoadContext& context) {
    if (!node.isBoolean())
        return context.mismatch(node, "true or false");
    out = node.boolean();
    return Outcome<void>::success();
}

Outcome<void> FieldTraits<std::int32_t>::read(const DataNode& node, std::int32_t& out,
                                              LoadContext& context) {
    if (!readInt32(node, out))
        return context.mismatch(node, "a whole number (int32)");
    return Outcome<void>::success();
}

Outcome<void> FieldTraits<float>::read(const DataNode& node, float& out, LoadContext& context) {
    if (!readFloat(node, out))
        return context.mismatch(node, "a number (float)");
    return Outcome<void>::success();
}

Outcome<void> FieldTraits<std::string>::read(const DataNode& node, std::string& out,
                                             LoadContext& context) {
    if (!node.isString())
        return context.mismatch(node, "a string");
    out = node.text();
    return Outcome<void>::success();
}

Outcome<void> FieldTraits<Vec2>::read(const DataNode& node, Vec2& out, LoadContext& context) {
    std::array<float, 2> v{};
    if (!readTuple(node, v, readFloat))
        return context.mismatch(node, "[x, y] (Vec2)");
    out = {v[0], v[1]};
    return Outcome<void>::success();
}

Outcome<void> FieldTraits<Vec3>::read(const DataNode& node, Vec3& out, LoadContext& context) {
    std::array<float, 3> v{};
    if (!readTuple(node, v, readFloat))
        return context.mismatch(node, "[x, y, z] (Vec3)");
    out = {v[0], v[1], v[2]};
    return Outcome<void>::success();
}

Outcome<void> FieldTraits<IntVec2>::read(const DataNode& node, IntVec2& out, LoadContext& context) {
    std::array<std::int32_t, 2> v{};
    // One fractional element refuses the whole list: [1, 2.5] is a mismatch, not rounded.
    if (!readTuple(node, v, readInt32)) {
        return context.mismatch(node, "[x, y] of whole numbers (IntVec2)");
    }
    out = {v[0], v[1]};
    return Outcome<void>::success();
}

Outcome<void> FieldTraits<IntVec3>::read(const DataNode& node, IntVec3& out, LoadContext& context) {
    std::array<std::int32_t, 3> v{};
    if (!readTuple(node, v, readInt32)) {
        return context.mismatch(node, "[x, y, z] of whole numbers (IntVec3)");
    }
    out = {v[0], v[1], v[2]};
    return Outcome<void>::success();
}

Outcome<void> FieldTraits<Rotation>::read(const DataNode& node, Rotation& out,
                                          LoadContext& context) {
    std::array<float, 3> v{};
    if (!readTuple(node, v, readFloat)) {
        return context.mismatch(node, "[x, y, z] Euler angles in degrees (Rotation)");
    }
    // The data holds three angles in degrees, so a list of four numbers has already failed the
    // length check.
    out = Rotation::fromEuler({v[0], v[1], v[2]});
    return Outcome<void>::success();
}

Outcome<void> FieldTraits<ObjectRef>::read(const DataNode& node, ObjectRef& out,
                                           LoadContext& context) {
    // The empty component name selects the general wording of the mismatch message.
    return readReferencedObject(node, out, context, {});
}

Outcome<void> readReferencedObject(const DataNode& node, ObjectRef& out, LoadContext& context,
                                   const std::string& componentName) {
    // Null is a valid value and clears whatever reference `out` held before.
    if (node.isNull()) {
        out = {};
        return Outcome<void>::success();
    }
    if (!node.isString()) {
        // `componentName` only shapes this message; whether the object found has such a component
        // is not tested here.
        return context.mismatch(
            node, componentName.empty()
                      ? "the path of an object, or null"
                      : "the path of an object with a " + componentName + " component, or null");
    }
    auto found = context.findObject(node);
    if (!found)
        return Outcome<void>::failure(found.error());
    out = found.value();
    return Outcome<void>::success();
}

}  // namespace engine
