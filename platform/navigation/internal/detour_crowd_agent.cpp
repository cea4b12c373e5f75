/*
 * Writes Detour crowd agents in place, outside the crowd's own update. A route lives in the
 * corridor, in the corners cached from it and in the target fields, and the functions differ in
 * which of these they touch. Position is held both in npos and in the corridor, so a move must
 * update both.
 */
#include "platform/navigation/internal/detour_crowd_agent.h"

#include <DetourCommon.h>

#include <algorithm>

namespace engine::navigation_internal {

static_assert(installedDetourAgentLayout().maxCorners == kWrittenAgainst.maxCorners,
              "the corner arrays copied below changed size");

void adoptRoute(dtCrowdAgent& agent, const dtPolyRef* polygons, int length, dtPolyRef targetPolygon,
                const float* targetPosition, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    // What dtCrowd::update sets when a path request of its queue completes.
    agent.corridor.setCorridor(targetPosition, polygons, length);
    // Marks the cached wall segments as out of date, so the crowd gathers them again in its next
    // step.
    agent.boundary.reset();
    agent.partial = false;
    agent.targetState = DT_CROWDAGENT_TARGET_VALID;
    agent.targetRef = targetPolygon;
    dtVcopy(agent.targetPos, targetPosition);
    agent.targetPathqRef = DT_PATHQ_INVALID;
    agent.targetReplan = false;
    agent.targetReplanTime = 0.0f;
    // Comes last because it reads the corridor set above, starting from the agent's place in it.
    agent.ncorners =
        agent.corridor.findCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys,
                                   DT_CROWDAGENT_MAX_CORNERS, &query, &filter);
}

void retarget(dtCrowdAgent& agent, dtPolyRef polygon, const float* position) {
    agent.targetRef = polygon;
    dtVcopy(agent.targetPos, position);
}

void carryWalkOver(const dtCrowdAgent& from, dtCrowdAgent& to) {
    // The corridor owns its path buffer, so the route is copied by setCorridor; assigning the
    // agent as a whole would leave two corridors freeing one buffer.
    to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(),
                            from.corridor.getPathCount());
    dtVcopy(to.vel, from.vel);
    dtVcopy(to.dvel, from.dvel);
    dtVcopy(to.nvel, from.nvel);
    to.desiredSpeed = from.desiredSpeed;
    to.partial = from.partial;
    to.topologyOptTime = from.topologyOptTime;
    to.targetState = from.targetState;
    to.targetRef = from.targetRef;
    dtVcopy(to.targetPos, from.targetPos);
    to.targetReplan = from.targetReplan;
    to.targetReplanTime = from.targetReplanTime;
    std::copy_n(from.cornerVerts, DT_CROWDAGENT_MAX_CORNERS * 3, to.cornerVerts);
    std::copy_n(from.cornerFlags, DT_CROWDAGENT_MAX_CORNERS, to.cornerFlags);
    std::copy_n(from.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, to.cornerPolys);
    to.ncorners = from.ncorners;
}

void moveAlongRoute(dtCrowdAgent& agent, const float* position, dtNavMeshQuery& query,
                    const dtQueryFilter& filter) {
    agent.corridor.movePosition(position, &query, &filter);
    // The corridor may stop short of position, so the point reached is read back from it.
    dtVcopy(agent.npos, agent.corridor.getPos());
}

// Route and target stay, so a later step can set the agent moving again.
void halt(dtCrowdAgent& agent) {
    dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.nvel, 0.0f, 0.0f, 0.0f);
    agent.desiredSpeed = 0.0f;
}

void setVelocity(dtCrowdAgent& agent, const float* velocity) {
    dtVcopy(agent.vel, velocity);
}

void setSteering(dtCrowdAgent& agent, unsigned char updateFlags) {
    agent.params.updateFlags = updateFlags;
}

dtCrowdAgent* agentsOf(dtCrowd& crowd) {
    return crowd.getAgentCount() > 0 ? crowd.getEditableAgent(0) : nullptr;
}

}  // namespace engine::navigation_internal
