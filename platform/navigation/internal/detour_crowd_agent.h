#pragma once

// Internal to platform/navigation: the one place that writes the fields of Detour's crowd
// agents. DetourCrowd has no call to hand an agent a route planned outside its own path
// queue, to carry an agent's walk over into a bigger crowd, or to halt it at once; these
// write the agent the way dtCrowd::update does itself.
//
// Written against DetourCrowd of recastnavigation 1.5.1 (git e75adf8 of 2021-02-15, as
// Debian 12 ships it in librecast-dev). What that layout looked like is recorded below;
// tests/detour_crowd_agent_test.cpp fails when an installed Detour differs, and then every
// function here must be checked against the new dtCrowd::update before the numbers change.

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstddef>

namespace engine::navigation_internal {

/// The layout of Detour's crowd agent these functions were written against.
struct DetourAgentLayout {
    std::size_t agentBytes;     ///< sizeof(dtCrowdAgent)
    std::size_t corridorBytes;  ///< sizeof(dtPathCorridor)
    std::size_t boundaryBytes;  ///< sizeof(dtLocalBoundary)
    std::size_t paramsBytes;    ///< sizeof(dtCrowdAgentParams)
    int maxCorners;             ///< DT_CROWDAGENT_MAX_CORNERS
    int maxNeighbours;          ///< DT_CROWDAGENT_MAX_NEIGHBOURS
    int targetValidState;       ///< DT_CROWDAGENT_TARGET_VALID
    int walkingState;           ///< DT_CROWDAGENT_STATE_WALKING
};
inline constexpr DetourAgentLayout kWrittenAgainst{624, 40, 308, 40, 4, 6, 2, 1};

/// The layout of the Detour this program is built with.
constexpr DetourAgentLayout installedDetourAgentLayout() {
    return {sizeof(dtCrowdAgent),       sizeof(dtPathCorridor),     sizeof(dtLocalBoundary),
            sizeof(dtCrowdAgentParams), DT_CROWDAGENT_MAX_CORNERS,  DT_CROWDAGENT_MAX_NEIGHBOURS,
            DT_CROWDAGENT_TARGET_VALID, DT_CROWDAGENT_STATE_WALKING};
}

/// Gives `agent` the whole route `polygons` [Limit: length >= 1, last == targetPolygon] to
/// `targetPosition` [(x, y, z)], as the crowd does when its own planner delivers one, and
/// finds the corners the crowd would only find in its next step, so that readings before
/// that step are right.
void adoptRoute(dtCrowdAgent& agent, const dtPolyRef* polygons, int length, dtPolyRef targetPolygon,
                const float* targetPosition, dtNavMeshQuery& query, const dtQueryFilter& filter);

/// Moves the target of the agent's route to `position` on `polygon` without planning anew:
/// Detour plans on towards it as the agent nears the end of the route it walks.
void retarget(dtCrowdAgent& agent, dtPolyRef polygon, const float* position);

/// Carries the walk of `from` (an agent of a crowd on the same mesh, about to be freed) over
/// to `to`, just added to another crowd where `from` stands: route, velocities, target and
/// corners, so the agent walks on as if nothing had happened.
void carryWalkOver(const dtCrowdAgent& from, dtCrowdAgent& to);

/// Moves the agent to `position` [(x, y, z)] along its route, as the crowd moves agents it
/// pushes apart: the route's start follows, and the agent ends where the surface lets it.
void moveAlongRoute(dtCrowdAgent& agent, const float* position, dtNavMeshQuery& query,
                    const dtQueryFilter& filter);

/// Stops the agent where it stands: no velocity, no wish to move.
void halt(dtCrowdAgent& agent);

/// Sets the agent's present velocity [(x, y, z)] (unit: m/s).
void setVelocity(dtCrowdAgent& agent, const float* velocity);

/// Sets which steering the crowd applies to the agent in its next step (DT_CROWD_* flags).
void setSteering(dtCrowdAgent& agent, unsigned char updateFlags);

/// The crowd's agents (getAgentCount() of them, by index), which Detour keeps in one
/// array: walked through this, a pass over a crowd of a thousand calls out to Detour for none.
/// Null for a crowd not initialised.
dtCrowdAgent* agentsOf(dtCrowd& crowd);

}  // namespace engine::navigation_internal
