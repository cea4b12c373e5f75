/*
 * Supplies the parts of a load context that differ for asset files: object references fail,
 * component types come from the engine behind the source, and records are checked for unexpected
 * keys.
 */
#include "platform/core/asset_file_context.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {

Outcome<ObjectRef> AssetFileContext::findObject(const DataNode& node) {
    return Outcome<ObjectRef>::failure(
        problem(node, "an asset file refers to no scene objects").error());
}

const ComponentRegistry& AssetFileContext::components() const {
    return source_.engine().components();
}

Outcome<void> AssetFileContext::expectRecord(const DataNode& node, std::string_view what,
                                             std::initializer_list<const char*> allowed) const {
    if (!node.isRecord())
        return mismatch(node, what);
    for (const std::string& key : node.keys()) {
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* name) { return key == name; });
        // Stops at the first unknown key and reports it at that member's own place, listing the
        // allowed names. Keys that are allowed but absent pass, so callers must check for required
        // ones.
        if (!known) {
            std::string message = "unknown key \"" + key + "\"; expected one of";
            for (const char* name : allowed) message += std::string(" \"") + name + "\"";
            return problem(*node.member(key), message);
        }
    }
    return Outcome<void>::success();
}

}  // namespace engine
