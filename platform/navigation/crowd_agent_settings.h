#pragma once

#include <optional>
#include <string>

#include "platform/math/vec3.h"

namespace engine {

/// How an agent joins a crowd. Lengths in world units, times in seconds.
struct CrowdAgentSettings {
    Vec3 position;                 ///< where it stands; snapped onto the surface when placed
    float radius = 0.5f;           ///< body radius, for keeping apart from other agents (0, 50]
    float height = 2.0f;           ///< body height (0, 100]
    float maxSpeed = 3.5f;         ///< unit: world units per second [0, 1000]
    float acceleration = 8.0f;     ///< how fast it speeds up, turns and slows down,
                                   ///< unit: world units per second squared [0, 10000]
    float arrivalDistance = 0.1f;  ///< within this distance along its route it has arrived [>= 0]

    /// Why these settings cannot make an agent, or none when they can.
    std::optional<std::string> validationError() const;
};

}  // namespace engine
