#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/navigation/crowd_agent_handle.h"
#include "platform/navigation/crowd_agent_settings.h"
#include "platform/navigation/crowd_agent_state.h"
#include "platform/navigation/crowd_blocker.h"

struct dtCrowdAgent;

namespace engine {

namespace navigation_internal {
struct SurfacePoint;
}

class Log;
class NavigationSurface;

/// The agents that walk a navigation surface: each heads for its destination at its speed
/// along a route over the surface, steering around the others.
///
/// Agents may be added before the surface is baked; they wait where they were put and are
/// placed when a bake appears. When the surface is rebaked, every agent is placed anew at
/// its current position on the new surface, keeps its speed and velocity, and heads again for
/// its destination, snapped onto the new surface (dropped when the new surface has nothing
/// there). An agent whose position the new surface does not cover is stranded: it keeps
/// its place and handle, reports onSurface false, and walks again after a bake that covers
/// it. The capacity grows as agents are added. The surface must outlive the crowd, and so
/// must `log` (if given), where what Detour refuses (memory for a crowd, room for an agent)
/// is reported as an error; such an agent stays where it is, as if stranded.
///
/// Every operation on a stale or null handle does nothing and says so (false or none).
/// Readings between a rebake and the crowd's next order or update still describe the agents
/// on the previous surface.
class Crowd {
  public:
    explicit Crowd(const NavigationSurface& surface, Log* log = nullptr);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    /// A new agent, or a null handle when `settings` are invalid (see validationError).
    CrowdAgentHandle addAgent(const CrowdAgentSettings& settings);
    bool removeAgent(CrowdAgentHandle agent);
    bool contains(CrowdAgentHandle agent) const;

    /// Heads for `target`, snapped onto the surface within
    /// NavigationSurface::kEndpointSearchExtents. False (and the old destination kept) when
    /// there is no surface there. The route is planned at once while the frame's share of
    /// planning lasts; past it, the agent heads the likely way until its route is found.
    /// Renewing the destination every frame, as a chaser does with its quarry's position, is
    /// cheap: the same target again costs nothing, and one that moves a little drags the
    /// route along.
    bool setDestination(CrowdAgentHandle agent, Vec3 target);
    /// Changes the top speed from now on (world units per second, finite and >= 0); the agent
    /// speeds up or slows down at its acceleration.
    bool setMaxSpeed(CrowdAgentHandle agent, float speed);
    /// Forgets the destination and halts the agent where it stands, at once.
    bool stop(CrowdAgentHandle agent);
    /// Moves the agent to `position` at once (snapped onto the surface), keeping its
    /// destination. For an object placed by a script, not for walking.
    bool teleport(CrowdAgentHandle agent, Vec3 position);

    std::optional<Vec3> position(CrowdAgentHandle agent) const;
    std::optional<CrowdAgentState> state(CrowdAgentHandle agent) const;
    /// Position and velocity of an agent on the surface; none off it or for a stale handle.
    std::optional<CrowdAgentPlacement> placement(CrowdAgentHandle agent) const;
    /// Asks for the memory that placement(agent) reads, for a caller that walks many agents and
    /// asks a few ahead. Only a hint: it changes nothing.
    void prefetchPlacement(CrowdAgentHandle agent) const;
    /// Distance along the route to the destination, unit: world units. While the route is
    /// being planned, the straight-line distance (a lower bound). None without a destination
    /// or off the surface.
    std::optional<float> remainingDistance(CrowdAgentHandle agent) const;

    /// Moves every agent on by `seconds` of game time (ignored unless finite and > 0), once
    /// per frame. Long frames are split into steps of at most kMaxStepSeconds.
    void update(float seconds);
    /// The bodies that stop the agents from the next update on, in place of those given
    /// before (see CrowdBlocker). An agent stopped by one keeps its destination and walks on
    /// when the way is free.
    void setBlockers(const std::vector<CrowdBlocker>& blockers) { blockers_ = blockers; }

    std::size_t agentCount() const { return liveCount_; }
    /// Agents whose route is still being searched (CrowdAgentMotion::Planning): a measure of
    /// whether a crowd that was just given its orders has settled.
    std::size_t planningCount() const;
    /// Agents the crowd holds before it grows again.
    std::size_t capacity() const { return static_cast<std::size_t>(capacity_); }

    static constexpr float kMaxStepSeconds = 0.1f;

  private:
    struct Slot {
        std::uint32_t generation = 1;
        bool live = false;
        int crowdIndex = -1;  // the agent inside the Detour crowd, -1 while there is none
        // settings.position is the agent's position while it is outside a Detour crowd.
        CrowdAgentSettings settings;
        Vec3 velocity;
        std::optional<Vec3> requestedDestination;  // as asked; snapped anew after a rebake
        std::optional<Vec3> destination;           // snapped onto the current surface
        std::uint64_t destinationPolygon = 0;      // the Detour polygon under destination
        bool destinationPending = false;           // waits for the route being planned
        // The crowd's own planner cannot find the route to destination (too long, or it
        // does not reach); Detour's planner alone works on it.
        bool routeLeftToDetour = false;
    };
    struct Detour;

    Slot* find(CrowdAgentHandle agent);
    const Slot* find(CrowdAgentHandle agent) const;
    void followSurface();
    void rebuild(int capacity, float maxRadius, bool sameSurface);
    void place(Slot& slot);
    bool followsDestination(const Slot& slot) const;
    void handOverDestination(Slot& slot);
    enum class RoutePlanning { Planned, Postponed, LeftToDetour };
    RoutePlanning planRoute(dtCrowdAgent& agent, const navigation_internal::SurfacePoint& target);
    void planWaitingRoutes();
    /// Chooses each agent's steering for the next step and, given `positionsBefore`, notes
    /// there where each stands ([agent index]).
    void chooseSteering(std::vector<Vec3>* positionsBefore);
    void applyPendingDestinations();
    /// Puts back to the edge of a blocker every agent that the last step walked into one,
    /// from where `before` says it stood ([agent index]).
    void stopAtBlockers(const std::vector<Vec3>& before);
    void reportError(const char* what) const;

    const NavigationSurface& surface_;
    Log* log_;
    std::unique_ptr<Detour> detour_;
    std::uint64_t surfaceRevision_ = 0;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveCount_ = 0;
    int capacity_ = 0;
    float maxRadius_ = 0.0f;
    int planStepsLeft_ = 0;        // route search steps still to spend this frame
    std::size_t planCursor_ = 0;   // where the next round of waiting routes starts
    std::uint32_t stepCount_ = 0;  // Detour steps so far; agents take turns by it
    std::vector<CrowdBlocker> blockers_;
    std::vector<Vec3> positionsBefore_;  // [Detour agent index], kept between steps for reuse
    bool destinationsPending_ = false;   // a slot may have destinationPending set
};

}  // namespace engine
