#pragma once

#include <string>

#include "platform/core/field_traits.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_layers.h"

namespace engine {

/// The physics layer a volume is put on, chosen by name in scene files ("layer": "Enemy").
/// Left unset, the volume takes its object's layer when it is switched on.
struct PhysicsLayerChoice {
    static constexpr int kObjectLayer = -1;
    int index = kObjectLayer;  ///< 0..31, or kObjectLayer

    /// The layer to use for a volume on an object of layer `objectLayer`.
    int resolve(int objectLayer) const { return index == kObjectLayer ? objectLayer : index; }
    bool operator==(const PhysicsLayerChoice&) const = default;
};

/// The layer names a scene file is read with: those of the engine's physics service, or the
/// built-in names only when it has none.
const PhysicsLayers& layersForLoading(LoadContext& context);

/// In files: a layer name, e.g. "Default". An unknown name is refused with the known ones.
template <>
struct FieldTraits<PhysicsLayerChoice> {
    static std::string typeName() { return "physics layer name"; }
    static Outcome<void> read(const DataNode& node, PhysicsLayerChoice& out, LoadContext& context);
};

/// In files: a list of layer names, e.g. ["Default", "Player"]; [] is the empty mask.
template <>
struct FieldTraits<LayerMask> {
    static std::string typeName() { return "list of physics layer names"; }
    static Outcome<void> read(const DataNode& node, LayerMask& out, LoadContext& context);
};

}  // namespace engine
