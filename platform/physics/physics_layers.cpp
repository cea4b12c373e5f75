/*
 * Keeps the table that translates between layer names and indices. The built-in names go in first,
 * a description is then checked against them entry by entry, and the lookups scan the finished
 * table, in which an empty string marks a layer without a name.
 */
#include "platform/physics/physics_layers.h"

#include <cstddef>

namespace engine {
namespace {

struct BuiltInLayer {
    int index;
    std::string_view name;
};

constexpr std::array kBuiltInLayers = {
    BuiltInLayer{PhysicsLayers::kDefaultLayer, PhysicsLayers::kDefaultLayerName},
    BuiltInLayer{PhysicsLayers::kIgnoreRaysLayer, PhysicsLayers::kIgnoreRaysLayerName},
};

}  // namespace

PhysicsLayers::PhysicsLayers() {
    for (const BuiltInLayer& layer : kBuiltInLayers) {
        names_[static_cast<std::size_t>(layer.index)] = std::string(layer.name);
    }
}

PhysicsResult<PhysicsLayers> PhysicsLayers::fromNames(std::span<const std::string> names) {
    if (names.size() > static_cast<std::size_t>(kPhysicsLayerCount)) {
        return PhysicsError{"the layer description names " + std::to_string(names.size()) +
                            " layers; at most " + std::to_string(kPhysicsLayerCount) + " exist"};
    }
    PhysicsLayers layers;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name.empty())
            continue;
        // The fresh table already holds the built-in names, so slot 0 takes "Default" or an empty
        // entry and refuses anything else.
        const std::string& builtIn = layers.names_[i];
        if (!builtIn.empty() && builtIn != name) {
            return PhysicsError{"layer " + std::to_string(i) + " is the built-in layer \"" +
                                builtIn + "\" and cannot be renamed to \"" + name + "\""};
        }
        // Catches clashes with earlier entries and with the built-in names: "IgnoreRays" in slot 5
        // is refused because slot 2 has it. A name found in slot i itself is a built-in one
        // repeated in its place, which is fine.
        if (const auto existing = layers.indexOf(name);
            existing && static_cast<std::size_t>(*existing) != i) {
            return PhysicsError{"the layer name \"" + name + "\" is used for layers " +
                                std::to_string(*existing) + " and " + std::to_string(i)};
        }
        layers.names_[i] = name;
    }
    return layers;
}

std::optional<int> PhysicsLayers::indexOf(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string_view PhysicsLayers::nameOf(int layer) const {
    if (layer < 0 || layer >= kPhysicsLayerCount)
        return {};
    return names_[static_cast<std::size_t>(layer)];
}

PhysicsResult<LayerMask> PhysicsLayers::maskOf(std::span<const std::string> names) const {
    LayerMask mask;
    for (const std::string& name : names) {
        const auto index = indexOf(name);
        if (!index)
            return PhysicsError{"unknown physics layer \"" + name + "\""};
        mask = mask.with(*index);
    }
    return mask;
}

}  // namespace engine
