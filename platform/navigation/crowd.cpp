#include "platform/navigation/crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/base/memory_prefetch.h"
#include "platform/log/log.h"
#include "platform/navigation/internal/baked_nav_mesh.h"
#include "platform/navigation/internal/crowd_tuning.h"
#include "platform/navigation/internal/detour_crowd_agent.h"
#include "platform/navigation/internal/nearest_surface_point.h"
#include "platform/navigation/navigation_surface.h"

// Sections: 1 tuning, 2 Detour state, 3 agents in and out, 4 orders, 5 readings, 6 stepping,
// 7 rebuilding the Detour crowd.

namespace engine {

namespace {

using navigation_internal::adoptRoute;
using navigation_internal::carryWalkOver;
using navigation_internal::crowdAvoidanceParams;
using navigation_internal::detourAgentParams;
using navigation_internal::kCrowdQueryNodes;
using navigation_internal::kCrowdSteering;
using navigation_internal::kInitialCapacity;
using navigation_internal::kInitialMaxRadius;
using navigation_internal::findNearestSurfacePoint;
using navigation_internal::findSurfacePointOn;
using navigation_internal::fromDetour;
using navigation_internal::halt;
using navigation_internal::moveAlongRoute;
using navigation_internal::retarget;
using navigation_internal::setSteering;
using navigation_internal::setVelocity;
using navigation_internal::SurfacePoint;
using navigation_internal::toDetour;

// ---- 1 tuning ------------------------------------------------------------------------------

// Detour's crowd plans long routes a hundred search steps per update for all its agents
// together, which leaves a crowd of agents given far destinations at once walking
// provisional routes for many seconds. Routes are planned here first, at once, up to this
// many search steps per frame (a step expands one polygon); the rest wait for Detour's
// planner, or for the next frame's share.
constexpr int kPlanStepsPerFrame = kCrowdQueryNodes;
// A Detour corridor holds at most this many polygons; longer routes are left to Detour,
// which walks them piece by piece.
constexpr int kMaxCorridorPolygons = 256;
// A long hitch is walked in at most this many steps; each one then covers more time.
constexpr int kMaxStepsPerUpdate = 10;
// A dragged destination must land this close to where it was asked for, else it is planned
// afresh (a wall stood between the old and the new spot).
constexpr float kDragTolerance = 0.01f;
// A route Detour had to cut short (too long for one search, or the destination cannot be
// reached) is not searched again for a destination that moved at most this far: Detour
// plans on towards the new one as the agent nears the end of the piece it walks.
constexpr float kRetargetDistance = 1.0f;
// A neighbour closer than this many of the two radii, or one that will come this close if
// neither turns, is avoided: bodies this near brush each other after the slightest turn.
constexpr float kCloseInRadii = 1.5f;
// Detour looks for a shortcut to the corner after next (a ray cast over the surface) for
// every agent in every step. A route seldom gains one between looks a few frames apart, so
// each agent looks every this many steps, the crowd's agents taking turns.
constexpr std::uint32_t kShortcutRounds = 4;

static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t), "a polygon reference fits a slot");

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

bool isPlanning(const dtCrowdAgent& agent) {
    return agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Whether the corners the crowd last found run all the way to the route's end.
bool routeEndInCorners(const dtCrowdAgent& agent) {
    return agent.ncorners == 0 ||
           (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

// Length from the agent over its corners to the route's end. The last corner is replaced
// by the corridor's current end, which a dragged destination may have moved since.
float cornerRouteLength(const dtCrowdAgent& agent) {
    float length = 0.0f;
    const float* from = agent.npos;
    for (int i = 0; i + 1 < agent.ncorners; ++i) {
        length += dtVdist(from, &agent.cornerVerts[i * 3]);
        from = &agent.cornerVerts[i * 3];
    }
    return length + dtVdist(from, agent.corridor.getTarget());
}

// Passes over the crowd's agents ask for the memory of the agent this many ahead.
constexpr int kAgentsAhead = 4;

// Asks for where an agent stands, how fast it walks and its size: what steering reads of a
// neighbour.
void prefetchAsNeighbour(const dtCrowdAgent& agent) {
    prefetchLine(agent.npos);
    prefetchLine(agent.vel);
    prefetchLine(&agent.params.radius);
}

// Asks for what a pass over the agents reads of each: whether it walks, and what steering reads
// of a neighbour.
void prefetchWalk(const dtCrowdAgent& agent) {
    prefetchLine(&agent.active);
    prefetchAsNeighbour(agent);
}

}  // namespace

// ---- 2 Detour state ------------------------------------------------------------------------

/// The Detour crowd, on the mesh it was built on (kept alive through a rebake until the
/// crowd moves over), and a query for the crowd's own searches.
struct Crowd::Detour {
    std::shared_ptr<navigation_internal::BakedNavMesh> mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    navigation_internal::NavMeshQueryPtr query;
    dtQueryFilter filter;

    std::optional<SurfacePoint> snap(Vec3 point) const {
        return findNearestSurfacePoint(*query, *mesh, point,
                                       NavigationSurface::kEndpointSearchExtents);
    }
    /// snap, tried first on `polygon`, where the point most likely still is.
    std::optional<SurfacePoint> snap(Vec3 point, dtPolyRef polygon) const {
        if (auto on = findSurfacePointOn(*query, polygon, point)) {
            return on;
        }
        return snap(point);
    }
    dtCrowdAgent& agent(int index) const { return agents[index]; }

    dtCrowdAgent* agents = nullptr;  // [crowd->getAgentCount()], see agentsOf
};

Crowd::Crowd(const NavigationSurface& surface, Log* log) : surface_(surface), log_(log) {
    capacity_ = kInitialCapacity;
    maxRadius_ = kInitialMaxRadius;
    planStepsLeft_ = kPlanStepsPerFrame;
    surfaceRevision_ = surface_.revision();
    rebuild(capacity_, maxRadius_, false);
}

Crowd::~Crowd() = default;

// ---- 3 agents in and out -------------------------------------------------------------------

CrowdAgentHandle Crowd::addAgent(const CrowdAgentSettings& settings) {
    if (settings.validationError()) {
        return {};
    }
    followSurface();
    std::uint32_t index = 0;
    if (freeSlots_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Slot& slot = slots_[index];
    const std::uint32_t generation = slot.generation;
    slot = Slot{};
    slot.generation = generation;
    slot.live = true;
    slot.settings = settings;
    ++liveCount_;

    const bool needsRoom = liveCount_ > static_cast<std::size_t>(capacity_);
    const bool needsReach = settings.radius > maxRadius_;
    if (needsRoom || needsReach) {
        int capacity = capacity_;
        while (static_cast<std::size_t>(capacity) < liveCount_) {
            capacity *= 2;
        }
        rebuild(capacity, std::max(maxRadius_, settings.radius), true);
    } else if (detour_) {
        place(slot);
    }
    return {index, generation};
}

bool Crowd::removeAgent(CrowdAgentHandle agent) {
    followSurface();
    Slot* slot = find(agent);
    if (slot == nullptr) {
        return false;
    }
    if (detour_ && slot->crowdIndex >= 0) {
        detour_->crowd->removeAgent(slot->crowdIndex);
    }
    slot->live = false;
    slot->crowdIndex = -1;
    // Generation 0 marks null handles; skip it when the counter wraps.
    slot->generation = slot->generation == UINT32_MAX ? 1 : slot->generation + 1;
    freeSlots_.push_back(agent.index);
    --liveCount_;
    return true;
}

bool Crowd::contains(CrowdAgentHandle agent) const {
    return find(agent) != nullptr;
}

Crowd::Slot* Crowd::find(CrowdAgentHandle agent) {
    return const_cast<Slot*>(std::as_const(*this).find(agent));
}

const Crowd::Slot* Crowd::find(CrowdAgentHandle agent) const {
    if (agent.isNull() || agent.index >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[agent.index];
    return slot.live && slot.generation == agent.generation ? &slot : nullptr;
}

// ---- 4 orders ------------------------------------------------------------------------------

bool Crowd::setDestination(CrowdAgentHandle agent, Vec3 target) {
    followSurface();
    Slot* slot = find(agent);
    if (slot == nullptr || !detour_ || !isFinite(target)) {
        return false;
    }
    // A rebake or a teleport has already handed the destination over anew, so the same
    // target again needs nothing; only a route search that failed is worth asking again.
    if (slot->requestedDestination == target && followsDestination(*slot)) {
        return true;
    }
    const auto snapped =
        slot->destination ? detour_->snap(target, static_cast<dtPolyRef>(slot->destinationPolygon))
                          : detour_->snap(target);
    if (!snapped) {
        return false;
    }
    slot->requestedDestination = target;
    slot->destination = snapped->position;
    slot->destinationPolygon = snapped->polygon;
    handOverDestination(*slot);
    return true;
}

bool Crowd::followsDestination(const Slot& slot) const {
    if (!slot.destination || slot.crowdIndex < 0) {
        return false;
    }
    const dtCrowdAgent& agent = detour_->agent(slot.crowdIndex);
    return slot.destinationPending || isPlanning(agent) ||
           agent.targetState == DT_CROWDAGENT_TARGET_VALID;
}

void Crowd::handOverDestination(Slot& slot) {
    if (!slot.destination || slot.crowdIndex < 0) {
        reportError("a destination was handed over to an agent without one or outside Detour");
        return;
    }
    dtCrowdAgent& agent = detour_->agent(slot.crowdIndex);
    const SurfacePoint target{static_cast<dtPolyRef>(slot.destinationPolygon), *slot.destination};
    float position[3];
    toDetour(target.position, position);

    // Replanning throws the route away; a destination that moves a little is dragged along
    // the surface instead, and one that changes while Detour plans a route waits for that
    // route or for a share of a later frame's planning (planWaitingRoutes).
    if (agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
        agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
        slot.destinationPending = true;
        destinationsPending_ = true;
        return;
    }
    slot.destinationPending = false;
    const bool routeReachesTarget = agent.targetState == DT_CROWDAGENT_TARGET_VALID &&
                                    agent.corridor.getLastPoly() == agent.targetRef;
    const bool cutShort = agent.targetState == DT_CROWDAGENT_TARGET_VALID && !routeReachesTarget;
    if (cutShort && slot.routeLeftToDetour &&
        dtVdistSqr(agent.targetPos, position) <= kRetargetDistance * kRetargetDistance) {
        retarget(agent, target.polygon, position);
        return;
    }
    if (routeReachesTarget &&
        agent.corridor.moveTargetPosition(position, detour_->query.get(), &detour_->filter) &&
        dtVdistSqr(agent.corridor.getTarget(), position) <= kDragTolerance * kDragTolerance) {
        retarget(agent, agent.corridor.getLastPoly(), agent.corridor.getTarget());
        return;
    }
    const RoutePlanning planning = planRoute(agent, target);
    slot.routeLeftToDetour = planning == RoutePlanning::LeftToDetour;
    if (planning != RoutePlanning::Planned) {
        detour_->crowd->requestMoveTarget(slot.crowdIndex, target.polygon, position);
    }
}

Crowd::RoutePlanning Crowd::planRoute(dtCrowdAgent& agent,
                                      const navigation_internal::SurfacePoint& target) {
    const dtPathCorridor& corridor = agent.corridor;
    if (planStepsLeft_ <= 0) {
        return RoutePlanning::Postponed;
    }
    if (agent.state != DT_CROWDAGENT_STATE_WALKING || corridor.getPathCount() == 0) {
        return RoutePlanning::LeftToDetour;
    }
    // A search that runs out of a partly spent share may still fit a whole one.
    const bool wholeShare = planStepsLeft_ >= kPlanStepsPerFrame;
    dtNavMeshQuery& query = *detour_->query;
    float position[3];
    toDetour(target.position, position);
    dtStatus status = query.initSlicedFindPath(corridor.getPath()[0], target.polygon, agent.npos,
                                               position, &detour_->filter);
    int steps = 0;
    if (dtStatusInProgress(status)) {
        status = query.updateSlicedFindPath(planStepsLeft_, &steps);
    }
    planStepsLeft_ -= std::max(steps, 1);
    if (dtStatusInProgress(status) && !wholeShare) {
        return RoutePlanning::Postponed;
    }
    // Partial, unfinished or too long routes are Detour's to plan (and to cut short).
    dtPolyRef route[kMaxCorridorPolygons];
    int length = 0;
    if (!dtStatusSucceed(status) || dtStatusDetail(status, DT_PARTIAL_RESULT) ||
        dtStatusFailed(query.finalizeSlicedFindPath(route, &length, kMaxCorridorPolygons)) ||
        length == 0 || route[length - 1] != target.polygon) {
        return RoutePlanning::LeftToDetour;
    }
    adoptRoute(agent, route, length, target.polygon, position, query, detour_->filter);
    return RoutePlanning::Planned;
}

bool Crowd::setMaxSpeed(CrowdAgentHandle agent, float speed) {
    followSurface();
    Slot* slot = find(agent);
    if (slot == nullptr || !std::isfinite(speed) || speed < 0.0f || speed > 1000.0f) {
        return false;
    }
    // Scripts renew their speed every frame; only a change reaches Detour.
    if (speed == slot->settings.maxSpeed) {
        return true;
    }
    slot->settings.maxSpeed = speed;
    if (detour_ && slot->crowdIndex >= 0) {
        const dtCrowdAgentParams params = detourAgentParams(slot->settings);
        detour_->crowd->updateAgentParameters(slot->crowdIndex, &params);
    }
    return true;
}

bool Crowd::stop(CrowdAgentHandle agent) {
    followSurface();
    Slot* slot = find(agent);
    if (slot == nullptr) {
        return false;
    }
    slot->requestedDestination.reset();
    slot->destination.reset();
    slot->destinationPending = false;
    slot->velocity = Vec3::zero();
    if (detour_ && slot->crowdIndex >= 0) {
        detour_->crowd->resetMoveTarget(slot->crowdIndex);
        halt(detour_->agent(slot->crowdIndex));
    }
    return true;
}

bool Crowd::teleport(CrowdAgentHandle agent, Vec3 position) {
    followSurface();
    Slot* slot = find(agent);
    if (slot == nullptr || !isFinite(position)) {
        return false;
    }
    if (detour_ && slot->crowdIndex >= 0) {
        detour_->crowd->removeAgent(slot->crowdIndex);
        slot->crowdIndex = -1;
    }
    slot->settings.position = position;
    slot->velocity = Vec3::zero();
    if (detour_) {
        place(*slot);
    }
    return true;
}

// ---- 5 readings ----------------------------------------------------------------------------

std::optional<Vec3> Crowd::position(CrowdAgentHandle agent) const {
    const Slot* slot = find(agent);
    if (slot == nullptr) {
        return std::nullopt;
    }
    if (detour_ && slot->crowdIndex >= 0) {
        return fromDetour(detour_->agent(slot->crowdIndex).npos);
    }
    return slot->settings.position;
}

std::optional<CrowdAgentState> Crowd::state(CrowdAgentHandle agent) const {
    const Slot* slot = find(agent);
    if (slot == nullptr) {
        return std::nullopt;
    }
    CrowdAgentState state;
    state.maxSpeed = slot->settings.maxSpeed;
    state.destination = slot->destination;
    if (!detour_ || slot->crowdIndex < 0) {
        state.position = slot->settings.position;
        return state;
    }
    const dtCrowdAgent& detourAgent = detour_->agent(slot->crowdIndex);
    state.position = fromDetour(detourAgent.npos);
    state.velocity = fromDetour(detourAgent.vel);
    state.onSurface = detourAgent.state == DT_CROWDAGENT_STATE_WALKING;
    if (!state.onSurface || !slot->destination) {
        return state;
    }
    if (slot->destinationPending || isPlanning(detourAgent)) {
        state.motion = CrowdAgentMotion::Planning;
    } else if (detourAgent.targetState == DT_CROWDAGENT_TARGET_VALID) {
        const bool arrived = routeEndInCorners(detourAgent) &&
                             cornerRouteLength(detourAgent) +
                                     Vec3::distance(fromDetour(detourAgent.corridor.getTarget()),
                                                    *slot->destination) <=
                                 slot->settings.arrivalDistance;
        state.motion = arrived ? CrowdAgentMotion::Arrived : CrowdAgentMotion::Moving;
    }
    return state;
}

std::optional<CrowdAgentPlacement> Crowd::placement(CrowdAgentHandle agent) const {
    const Slot* slot = find(agent);
    if (slot == nullptr || !detour_ || slot->crowdIndex < 0) {
        return std::nullopt;
    }
    const dtCrowdAgent& detourAgent = detour_->agent(slot->crowdIndex);
    if (detourAgent.state != DT_CROWDAGENT_STATE_WALKING) {
        return std::nullopt;
    }
    return CrowdAgentPlacement{fromDetour(detourAgent.npos), fromDetour(detourAgent.vel)};
}

void Crowd::prefetchPlacement(CrowdAgentHandle agent) const {
    if (!detour_ || agent.index >= slots_.size())
        return;
    const int index = slots_[agent.index].crowdIndex;
    if (index < 0)
        return;
    const dtCrowdAgent& detourAgent = detour_->agent(index);
    prefetchLine(&detourAgent.state);
    prefetchLine(detourAgent.npos);
    prefetchLine(detourAgent.vel);
}

std::size_t Crowd::planningCount() const {
    std::size_t planning = 0;
    for (std::uint32_t index = 0; index < slots_.size(); ++index) {
        const Slot& slot = slots_[index];
        if (!slot.live)
            continue;
        const auto agent = state({index, slot.generation});
        if (agent && agent->motion == CrowdAgentMotion::Planning)
            ++planning;
    }
    return planning;
}

std::optional<float> Crowd::remainingDistance(CrowdAgentHandle agent) const {
    const Slot* slot = find(agent);
    if (slot == nullptr || !slot->destination || !detour_ || slot->crowdIndex < 0) {
        return std::nullopt;
    }
    const dtCrowdAgent& detourAgent = detour_->agent(slot->crowdIndex);
    if (detourAgent.state != DT_CROWDAGENT_STATE_WALKING) {
        return std::nullopt;
    }
    if (slot->destinationPending || isPlanning(detourAgent)) {
        return Vec3::distance(fromDetour(detourAgent.npos), *slot->destination);
    }
    if (detourAgent.targetState != DT_CROWDAGENT_TARGET_VALID) {
        return std::nullopt;
    }
    // The gap is non-zero when the route ends short of an unreachable destination.
    const float gap =
        Vec3::distance(fromDetour(detourAgent.corridor.getTarget()), *slot->destination);
    if (routeEndInCorners(detourAgent)) {
        return cornerRouteLength(detourAgent) + gap;
    }
    const dtPathCorridor& corridor = detourAgent.corridor;
    // A straight path has at most one corner per polygon, plus its start and end.
    const int maxCorners = corridor.getPathCount() + 2;
    std::vector<float> corners(static_cast<std::size_t>(maxCorners) * 3);
    int cornerCount = 0;
    if (dtStatusFailed(detour_->query->findStraightPath(
            detourAgent.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
            corners.data(), nullptr, nullptr, &cornerCount, maxCorners))) {
        return std::nullopt;
    }
    float length = 0.0f;
    const float* from = detourAgent.npos;
    for (int i = 0; i < cornerCount; ++i) {
        const float* corner = &corners[static_cast<std::size_t>(i) * 3];
        length += dtVdist(from, corner);
        from = corner;
    }
    return length + gap;
}

// ---- 6 stepping ----------------------------------------------------------------------------

void Crowd::update(float seconds) {
    followSurface();
    const bool stepping = seconds > 0.0f && std::isfinite(seconds) && detour_;
    // Routes waiting on Detour's planner get what the frame's orders left of the planning
    // share; then the share is renewed for the next frame's orders.
    if (stepping) {
        planWaitingRoutes();
    }
    planStepsLeft_ = kPlanStepsPerFrame;
    if (!stepping) {
        return;
    }
    const int steps =
        std::clamp(static_cast<int>(std::ceil(seconds / kMaxStepSeconds)), 1, kMaxStepsPerUpdate);
    const float step = seconds / static_cast<float>(steps);
    dtCrowd& crowd = *detour_->crowd;
    for (int i = 0; i < steps; ++i) {
        const bool blocked = !blockers_.empty();
        chooseSteering(blocked ? &positionsBefore_ : nullptr);
        crowd.update(step, nullptr);
        if (blocked) {
            stopAtBlockers(positionsBefore_);
        }
        applyPendingDestinations();
    }
}

void Crowd::stopAtBlockers(const std::vector<Vec3>& before) {
    const int count = detour_->crowd->getAgentCount();
    for (int i = 0; i < count; ++i) {
        if (i + kAgentsAhead < count)
            prefetchWalk(detour_->agent(i + kAgentsAhead));
        dtCrowdAgent& agent = detour_->agent(i);
        if (!agent.active || agent.state != DT_CROWDAGENT_STATE_WALKING) {
            continue;
        }
        const Vec3 from = before[static_cast<std::size_t>(i)];
        const Vec3 walked = fromDetour(agent.npos);
        Vec3 held = walked;
        for (const CrowdBlocker& blocker : blockers_) {
            held = stopAtBlocker(from, held, agent.params.radius, agent.params.height, blocker);
        }
        if (held == walked) {
            continue;
        }
        // Moved back along its route, as Detour moves agents it pushes apart, and no longer
        // heading into what stopped it.
        float position[3];
        toDetour(held, position);
        moveAlongRoute(agent, position, *detour_->query, detour_->filter);
        const Vec3 kept = fromDetour(agent.npos) - from;
        const Vec3 velocity = fromDetour(agent.vel);
        const float keptSquared = kept.x * kept.x + kept.z * kept.z;
        const float along =
            keptSquared > 0.0f ? (velocity.x * kept.x + velocity.z * kept.z) / keptSquared : 0.0f;
        float keptVelocity[3];
        toDetour(kept * std::max(along, 0.0f), keptVelocity);
        setVelocity(agent, keptVelocity);
    }
}

namespace {

// Whether `agent` must steer around one of its neighbours: one already so close that it is
// met whichever way either turns, or one that the present courses of both bring that close.
// Neighbours walking alongside, drawing apart or passing wide cannot be run into, and
// sampling velocities around them would only pick a coarser copy of the velocity the agent
// wants.
bool meetsANeighbour(const dtCrowdAgent* agents, const dtCrowdAgent& agent) {
    for (int n = 0; n < agent.nneis; ++n) {
        const dtCrowdAgent& other = agents[agent.neis[n].idx];
        const float close = (agent.params.radius + other.params.radius) * kCloseInRadii;
        // neis[].dist is the squared distance on the ground.
        if (agent.neis[n].dist < close * close) {
            return true;
        }
        // Where the other stands from the agent, and how that changes per second.
        float apart[3];
        float drift[3];
        dtVsub(apart, other.npos, agent.npos);
        dtVsub(drift, other.vel, agent.vel);
        const float approach = -dtVdot2D(apart, drift);
        if (approach <= 0.0f) {
            continue;  // drawing apart, or keeping their distance
        }
        // The nearest the two come, on the ground, if neither turns.
        const float untilNearest = approach / dtVdot2D(drift, drift);
        const float dx = apart[0] + drift[0] * untilNearest;
        const float dz = apart[2] + drift[2] * untilNearest;
        if (dx * dx + dz * dz < close * close) {
            return true;
        }
    }
    return false;
}

// Asks for the memory that steering the agents after agents[index] reads: the agents a few
// ahead, and the neighbours of one nearer, which it finds in the agent asked for before.
// Neighbours lie anywhere in the array.
void prefetchSteeringAhead(const dtCrowdAgent* agents, int index, int count) {
    constexpr int kNeighboursAhead = 2;
    if (index + kAgentsAhead < count) {
        const dtCrowdAgent& ahead = agents[index + kAgentsAhead];
        prefetchWalk(ahead);
        prefetchLine(ahead.neis);
    }
    if (index + kNeighboursAhead < count) {
        const dtCrowdAgent& ahead = agents[index + kNeighboursAhead];
        if (ahead.active) {
            for (int n = 0; n < ahead.nneis; ++n)
                prefetchAsNeighbour(agents[ahead.neis[n].idx]);
        }
    }
}

}  // namespace

void Crowd::chooseSteering(std::vector<Vec3>* positionsBefore) {
    // Alone, an agent needs no avoidance: its route keeps it a radius off the walls (the
    // surface is shrunk by that much). The neighbours and velocities are those of the last
    // step; one that comes into range or turns towards the agent is avoided a step later.
    const int count = detour_->crowd->getAgentCount();
    if (positionsBefore != nullptr) {
        positionsBefore->resize(static_cast<std::size_t>(count));
    }
    for (int i = 0; i < count; ++i) {
        prefetchSteeringAhead(detour_->agents, i, count);
        dtCrowdAgent& agent = detour_->agent(i);
        if (!agent.active) {
            continue;
        }
        if (positionsBefore != nullptr) {
            (*positionsBefore)[static_cast<std::size_t>(i)] = fromDetour(agent.npos);
        }
        unsigned flags = kCrowdSteering & ~unsigned{DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS};
        if (meetsANeighbour(detour_->agents, agent)) {
            flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        }
        if ((static_cast<std::uint32_t>(i) + stepCount_) % kShortcutRounds == 0) {
            flags |= DT_CROWD_OPTIMIZE_VIS;
        }
        setSteering(agent, static_cast<unsigned char>(flags));
    }
    ++stepCount_;
}

void Crowd::planWaitingRoutes() {
    // Round the agents from where the last frame stopped, so none waits on the others.
    const std::size_t count = slots_.size();
    for (std::size_t tried = 0; tried < count && planStepsLeft_ > 0; ++tried) {
        const std::size_t index = (planCursor_ + tried) % count;
        Slot& slot = slots_[index];
        if (!slot.live || slot.crowdIndex < 0 || !slot.destination || slot.routeLeftToDetour) {
            continue;
        }
        dtCrowdAgent& agent = detour_->agent(slot.crowdIndex);
        if (agent.targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE &&
            agent.targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
            continue;
        }
        planCursor_ = index + 1;
        const SurfacePoint target{static_cast<dtPolyRef>(slot.destinationPolygon),
                                  *slot.destination};
        const RoutePlanning planning = planRoute(agent, target);
        slot.routeLeftToDetour = planning == RoutePlanning::LeftToDetour;
        if (planning == RoutePlanning::Planned) {
            slot.destinationPending = false;
        }
    }
}

void Crowd::applyPendingDestinations() {
    // Handing a destination over may leave it pending again, and says so.
    if (!std::exchange(destinationsPending_, false)) {
        return;
    }
    for (Slot& slot : slots_) {
        if (slot.live && slot.destinationPending && slot.crowdIndex >= 0) {
            handOverDestination(slot);
        }
    }
}

// ---- 7 rebuilding the Detour crowd ---------------------------------------------------------

void Crowd::followSurface() {
    if (surface_.revision() != surfaceRevision_) {
        surfaceRevision_ = surface_.revision();
        rebuild(capacity_, maxRadius_, false);
    }
}

void Crowd::rebuild(int capacity, float maxRadius, bool sameSurface) {
    capacity_ = capacity;
    maxRadius_ = maxRadius;
    const std::unique_ptr<Detour> previous = std::move(detour_);
    const auto mesh = sameSurface && previous ? previous->mesh : surface_.mesh_;
    if (mesh) {
        auto next = std::make_unique<Detour>();
        next->mesh = mesh;
        next->crowd.reset(dtAllocCrowd());
        next->query = navigation_internal::makeQuery(*mesh->mesh, kCrowdQueryNodes);
        const bool ready =
            next->crowd && next->query && next->crowd->init(capacity, maxRadius, mesh->mesh.get());
        if (!ready) {
            reportError("no memory for the crowd; its agents stand still until the next bake");
        } else {
            const dtObstacleAvoidanceParams avoidance =
                crowdAvoidanceParams(*next->crowd->getObstacleAvoidanceParams(0));
            next->crowd->setObstacleAvoidanceParams(0, &avoidance);
            next->agents = navigation_internal::agentsOf(*next->crowd);
            detour_ = std::move(next);
        }
    }

    for (Slot& slot : slots_) {
        if (!slot.live) {
            continue;
        }
        const int previousIndex = slot.crowdIndex;
        slot.crowdIndex = -1;
        if (!previous || previousIndex < 0) {
            if (detour_) {
                place(slot);
            }
            continue;
        }
        const dtCrowdAgent& from = previous->agent(previousIndex);
        slot.settings.position = fromDetour(from.npos);
        slot.velocity = fromDetour(from.vel);
        if (!detour_) {
            continue;
        }
        if (!sameSurface) {
            place(slot);
            continue;
        }
        // Same mesh, bigger crowd: carry the route over as it is, so growing the crowd does
        // not send every agent back to planning.
        const dtCrowdAgentParams params = detourAgentParams(slot.settings);
        slot.crowdIndex = detour_->crowd->addAgent(from.npos, &params);
        if (slot.crowdIndex < 0) {
            reportError("no room in the crowd for an agent it grew for; the agent stands still");
            continue;
        }
        dtCrowdAgent& to = detour_->agent(slot.crowdIndex);
        if (from.state != DT_CROWDAGENT_STATE_WALKING || to.state != DT_CROWDAGENT_STATE_WALKING) {
            continue;
        }
        carryWalkOver(from, to);
        if (from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
            // The old crowd's route search is gone with it.
            detour_->crowd->requestMoveTarget(slot.crowdIndex, from.targetRef, from.targetPos);
        }
    }
}

void Crowd::reportError(const char* what) const {
    if (log_ != nullptr) {
        log_->error(std::string("navigation crowd: ") + what);
    }
}

void Crowd::place(Slot& slot) {
    if (!detour_ || slot.crowdIndex >= 0) {
        reportError("an agent was placed without a Detour crowd or twice");
        return;
    }
    const auto snapped = detour_->snap(slot.settings.position);
    float position[3];
    toDetour(snapped ? snapped->position : slot.settings.position, position);
    const dtCrowdAgentParams params = detourAgentParams(slot.settings);
    slot.crowdIndex = detour_->crowd->addAgent(position, &params);
    if (slot.crowdIndex < 0) {
        // The crowd grows before it fills up, so only a Detour that refuses lands here.
        reportError("no room in the crowd for an agent; the agent stands still");
        return;
    }
    dtCrowdAgent& agent = detour_->agent(slot.crowdIndex);
    if (agent.state == DT_CROWDAGENT_STATE_WALKING) {
        float velocity[3];
        toDetour(slot.velocity, velocity);
        setVelocity(agent, velocity);
    }

    slot.destination.reset();
    slot.destinationPending = false;
    if (slot.requestedDestination) {
        if (const auto target = detour_->snap(*slot.requestedDestination)) {
            slot.destination = target->position;
            slot.destinationPolygon = target->polygon;
            handOverDestination(slot);
        } else {
            slot.requestedDestination.reset();
        }
    }
}

}  // namespace engine
