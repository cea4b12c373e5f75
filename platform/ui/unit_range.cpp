/*
 * Reads fractions from data nodes and refuses values outside 0 to 1 instead of clamping them. Both
 * readers fill a local first, so a refused node leaves the caller's value untouched.
 */
#include "platform/ui/unit_range.h"

namespace engine {
namespace {

bool readUnit(const DataNode& node, float& out) {
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too.
    if (!node.isNumber() || !(node.number() >= 0.0 && node.number() <= 1.0))
        return false;
    out = static_cast<float>(node.number());
    return true;
}

}  // namespace

Outcome<void> FieldTraits<UnitPoint>::read(const DataNode& node, UnitPoint& out,
                                           LoadContext& context) {
    UnitPoint point;
    // The size is checked before either element is fetched.
    if (!node.isList() || node.size() != 2 || !readUnit(node.element(0), point.x) ||
        !readUnit(node.element(1), point.y)) {
        return context.mismatch(node, "[x, y] with each from 0 to 1 (UnitPoint)");
    }
    out = point;
    return Outcome<void>::success();
}

Outcome<void> FieldTraits<UnitFraction>::read(const DataNode& node, UnitFraction& out,
                                              LoadContext& context) {
    float value = 0.0f;
    if (!readUnit(node, value))
        return context.mismatch(node, "a number from 0 to 1");
    out.value = value;
    return Outcome<void>::success();
}

}  // namespace engine
