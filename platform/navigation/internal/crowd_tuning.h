#pragma once

// Internal to platform/navigation: how the crowd sets up Detour's crowd and its agents, in
// one place, so that the benchmark of a bare DetourCrowd runs with the very same tuning.

#include <DetourCrowd.h>

#include "platform/navigation/crowd_agent_settings.h"

namespace engine::navigation_internal {

/// Agents a crowd holds at first (it doubles when full) and the largest agent radius it
/// starts for (unit: world units).
inline constexpr int kInitialCapacity = 64;
inline constexpr float kInitialMaxRadius = 1.0f;

/// Steering that follows the route, looks ahead at turns and avoids the others (the crowd
/// switches avoidance and shortcuts per agent and step). Detour's separation is left off: it
/// pushes from every agent within the whole neighbour range, so an agent could not reach a
/// destination a few units from an idle one. Bodies still never overlap; the crowd pushes
/// touching agents apart.
inline constexpr unsigned char kCrowdSteering = DT_CROWD_ANTICIPATE_TURNS |
                                                DT_CROWD_OBSTACLE_AVOIDANCE |
                                                DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

/// Ranges around an agent in its radii: neighbours and walls it steers around, and how far
/// ahead it looks for shortcuts along its route. Six radii let two agents walking head-on
/// see each other about a third of a second before they touch, time enough to step aside at
/// their acceleration; a wider range mostly adds far walls and neighbours to every sample.
inline constexpr float kCollisionRangeInRadii = 6.0f;
inline constexpr float kShortcutRangeInRadii = 30.0f;

/// Search nodes of the crowd's own route planner (a step expands one polygon).
inline constexpr int kCrowdQueryNodes = 2048;

/// The Detour agent for `settings`, steering with every flag of kCrowdSteering.
dtCrowdAgentParams detourAgentParams(const CrowdAgentSettings& settings);

/// Detour's low quality for big crowds: one round of 11 velocity samples per agent instead
/// of five rounds of 15. Avoidance runs only among neighbours, so a lone agent in a corridor
/// barely wider than itself is not slowed by a coarse choice of velocities clear of the walls.
/// `defaults` are those of a crowd just made.
dtObstacleAvoidanceParams crowdAvoidanceParams(const dtObstacleAvoidanceParams& defaults);

}  // namespace engine::navigation_internal
