/*
 * Turns agent settings and the tuning constants into the parameter structs Detour's crowd takes,
 * working on copies and keeping no state.
 */
#include "platform/navigation/internal/crowd_tuning.h"

namespace engine::navigation_internal {

dtCrowdAgentParams detourAgentParams(const CrowdAgentSettings& settings) {
    dtCrowdAgentParams params{};
    params.radius = settings.radius;
    params.height = settings.height;
    params.maxAcceleration = settings.acceleration;
    params.maxSpeed = settings.maxSpeed;
    // A radius of 0.5 gives a range of 3 units here and 15 for the shortcuts below.
    params.collisionQueryRange = settings.radius * kCollisionRangeInRadii;
    params.pathOptimizationRange = settings.radius * kShortcutRangeInRadii;
    params.separationWeight = 0.0f;
    params.updateFlags = kCrowdSteering;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    params.userData = nullptr;
    return params;
}

dtObstacleAvoidanceParams crowdAvoidanceParams(const dtObstacleAvoidanceParams& defaults) {
    // Fields not set below keep the defaults handed in.
    dtObstacleAvoidanceParams avoidance = defaults;
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    return avoidance;
}

}  // namespace engine::navigation_internal
