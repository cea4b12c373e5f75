/*
 * Supplies the checks that reading an animation file relies on: which keys a record may hold, and
 * whether a number lies in its range. Each check stops at the first fault and reports it at the
 * node concerned. References to scene objects are refused whatever the node holds.
 */
#include "platform/animation/animation_file_context.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/field_traits.h"

namespace engine {

Outcome<ObjectRef> AnimationFileContext::findObject(const DataNode& node) {
    return Outcome<ObjectRef>::failure(
        problem(node, "an animation file names child objects by track paths only").error());
}

const ComponentRegistry& AnimationFileContext::components() const {
    return source_.engine().components();
}

Outcome<void> AnimationFileContext::onlyKeys(const DataNode& record,
                                             std::initializer_list<const char*> allowed) const {
    // The first unknown key ends the check. With "time" and "value" allowed, a key "tiem" gives:
    // unknown key; expected one of "time", "value".
    for (const std::string& key : record.keys()) {
        bool known = false;
        for (const char* name : allowed)
            known = known || key == name;
        if (known)
            continue;
        std::string names;
        for (const char* name : allowed) {
            names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
        }
        return problem(*record.member(key), "unknown key; expected one of " + names);
    }
    return Outcome<void>::success();
}

Outcome<void> AnimationFileContext::readNumber(const DataNode& node, float minimum, float& out,
                                               float maximum) const {
    // The default maximum, the largest float, counts as no limit, so the message then names the
    // minimum alone.
    const bool bounded = maximum < std::numeric_limits<float>::max();
    const std::string expected =
        bounded ? "a number from " + describeNumber(minimum) + " to " + describeNumber(maximum)
                : "a number of at least " + describeNumber(minimum);
    if (!node.isNumber())
        return mismatch(node, expected);
    // Compared as a double, before narrowing: 1e300 is refused here instead of being cast to a
    // float that cannot hold it. `out` changes only on success.
    const double value = node.number();
    if (!std::isfinite(value) || value < static_cast<double>(minimum) ||
        value > static_cast<double>(maximum)) {
        return mismatch(node, expected);
    }
    out = static_cast<float>(value);
    return Outcome<void>::success();
}

}  // namespace engine
