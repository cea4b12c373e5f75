#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_result.h"

namespace engine {

/// The names of the 32 physics layers, read from the project's layer description.
///
/// Two layers are built in and keep their index and name in every description: the default
/// layer of new volumes and the layer that ray and line casts never hit.
class PhysicsLayers {
  public:
    static constexpr int kDefaultLayer = 0;
    static constexpr std::string_view kDefaultLayerName = "Default";
    static constexpr int kIgnoreRaysLayer = 2;  ///< ray and line casts skip volumes on it
    static constexpr std::string_view kIgnoreRaysLayerName = "IgnoreRays";

    /// Only the built-in layers are named.
    PhysicsLayers();

    /// Layers from a description: entry i names layer i; an empty entry leaves that layer
    /// unnamed (a built-in slot left empty gets its built-in name). Refused: more than 32
    /// entries, a name used twice, a built-in slot given another name.
    static PhysicsResult<PhysicsLayers> fromNames(std::span<const std::string> names);

    /// Index of the layer called `name`; nothing for an unknown or empty name.
    std::optional<int> indexOf(std::string_view name) const;
    /// Name of `layer`; empty for an unnamed layer or an index outside 0..31.
    std::string_view nameOf(int layer) const;
    /// The mask of the named layers; refused with the first unknown name.
    PhysicsResult<LayerMask> maskOf(std::span<const std::string> names) const;

  private:
    std::array<std::string, kPhysicsLayerCount> names_;
};

}  // namespace engine
