/*
 * Turns the project's physics settings file into a PhysicsSettings value or into one refusal that
 * says where the fault is. load decides whether there is a file at all, resolves and parses it,
 * and hands the root record to fromData. fromData starts from a default-built settings object and
 * overwrites only what the record names, so absent keys keep their defaults. The first fault ends
 * the reading with a failure, so half-read settings are not returned.
 */
#include "platform/physics/scene/physics_settings.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/asset_library.h"
#include "platform/serialization/data_document.h"

namespace engine {
namespace {

// Builds messages from the source, the node's own path and the reason, so a bad gravity is
// reported under /gravity.
Outcome<PhysicsSettings> refuse(const std::string& sourceName, const DataNode& node,
                                const std::string& message) {
    return Outcome<PhysicsSettings>::failure(sourceName + ": " + node.path() + ": " + message);
}

// Writes `out` only after all three elements have passed, so a refused list leaves the caller's
// vector as it was.
bool readVec3(const DataNode& node, Vec3& out) {
    if (!node.isList() || node.size() != 3)
        return false;
    float values[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const DataNode element = node.element(i);
        if (!element.isNumber() || !std::isfinite(element.number()))
            return false;
        values[i] = static_cast<float>(element.number());
    }
    out = {values[0], values[1], values[2]};
    return true;
}

}  // namespace

Outcome<PhysicsSettings> PhysicsSettings::load(const AssetLibrary& assets) {
    // A file that is not there leaves the defaults; anything else there must be readable.
    std::error_code error;
    // Looks at the entry itself and does not follow a link. A link that leads nowhere therefore
    // counts as present and goes on to resolve, instead of quietly giving the defaults.
    const auto status = std::filesystem::symlink_status(assets.root() / kFile, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return PhysicsSettings{};
    auto resolved = assets.resolve(kFile);
    if (!resolved)
        return Outcome<PhysicsSettings>::failure(resolved.error());
    auto document = DataDocument::read(resolved.value(), kFile);
    if (!document)
        return Outcome<PhysicsSettings>::failure(document.error());
    return fromData(document.value().root(), kFile);
}

Outcome<PhysicsSettings> PhysicsSettings::fromData(const DataNode& root,
                                                   const std::string& sourceName) {
    if (!root.isRecord())
        return refuse(sourceName, root, "expected a record, found " + root.describe());
    PhysicsSettings settings;
    // Walks the keys that are there, not the known ones, so that a misspelt key is refused.
    for (const std::string& key : root.keys()) {
        const DataNode value = *root.member(key);
        if (key == "layers") {
            if (!value.isList())
                return refuse(sourceName, value, "expected a list of layer names");
            std::vector<std::string> names;
            for (std::size_t i = 0; i < value.size(); ++i) {
                const DataNode name = value.element(i);
                if (!name.isString())
                    return refuse(sourceName, name,
                                  "expected a layer name, found " + name.describe());
                names.push_back(name.text());
            }
            // Faults of the list as a whole, such as a name given twice, are reported at the
            // list's path and not at one element.
            auto layers = PhysicsLayers::fromNames(names);
            if (!layers)
                return refuse(sourceName, value, layers.error());
            settings.layers = layers.value();
        } else if (key == "queriesHitTriggers") {
            if (!value.isBoolean())
                return refuse(sourceName, value,
                              "expected true or false, found " + value.describe());
            settings.queriesHitTriggers = value.boolean();
        } else if (key == "gravity") {
            if (!readVec3(value, settings.gravity))
                return refuse(sourceName, value, "expected [x, y, z], found " + value.describe());
        } else {
            return refuse(
                sourceName, value,
                "unknown key \"" + key + "\" (known: layers, queriesHitTriggers, gravity)");
        }
    }
    return settings;
}

}  // namespace engine
