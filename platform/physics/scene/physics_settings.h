#pragma once

#include <string>

#include "platform/base/outcome.h"
#include "platform/math/vec3.h"
#include "platform/physics/physics_layers.h"
#include "platform/serialization/data_node.h"

namespace engine {

class AssetLibrary;

/// The project-wide physics settings, read from one asset file:
///
///     {"layers": ["Default", "Player", "IgnoreRays", "Enemy"],
///      "queriesHitTriggers": false,
///      "gravity": [0, -9.81, 0]}
///
/// Entry i of "layers" names layer i (see PhysicsLayers for the built-in ones). Every key is
/// optional; a missing file means the defaults below.
struct PhysicsSettings {
    static constexpr const char* kFile = "physics/physics_settings.json";

    PhysicsLayers layers;
    /// Whether ray casts, line casts, sweeps and overlaps meet trigger volumes. Off by default
    /// so that zones (light, damage) never block an enemy's line of sight.
    bool queriesHitTriggers = false;
    Vec3 gravity{0.0f, -9.81f, 0.0f};  ///< unit: m/s²

    /// The settings of the assets folder: its file, or the defaults when there is none.
    static Outcome<PhysicsSettings> load(const AssetLibrary& assets);
    /// The settings written in `root`; `sourceName` names the file in messages.
    static Outcome<PhysicsSettings> fromData(const DataNode& root, const std::string& sourceName);
};

}  // namespace engine
