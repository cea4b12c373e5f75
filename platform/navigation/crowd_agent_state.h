#pragma once

#include <cstdint>
#include <optional>

#include "platform/math/vec3.h"

namespace engine {

/// What an agent is doing about its destination.
enum class CrowdAgentMotion : std::uint8_t {
    Idle,      ///< no destination, or stranded off the surface
    Planning,  ///< a route is being searched; it already heads the likely way
    Moving,    ///< following its route; also while standing at the end of a route that
               ///< cannot reach the destination
    Arrived,   ///< within its arrival distance of the route's end
};

/// Where an agent on the surface stands and how it moves: the little that following every
/// agent each frame needs, without working out its motion.
struct CrowdAgentPlacement {
    Vec3 position;  ///< on the surface
    Vec3 velocity;  ///< unit: world units per second
};

/// A reading of one agent, taken between crowd updates.
struct CrowdAgentState {
    Vec3 position;  ///< on the surface while onSurface; the agent's object follows it
    Vec3 velocity;  ///< unit: world units per second
    float maxSpeed = 0.0f;
    /// False while no surface lies under the agent (none baked, or it stood off the baked
    /// surface when placed); it then stays where it is until a bake covers it.
    bool onSurface = false;
    CrowdAgentMotion motion = CrowdAgentMotion::Idle;
    /// The destination snapped onto the surface, none after stop or when never given.
    std::optional<Vec3> destination;
};

}  // namespace engine
