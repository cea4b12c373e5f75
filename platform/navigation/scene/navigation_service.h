#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/outcome.h"
#include "platform/core/service.h"
#include "platform/math/vec3.h"
#include "platform/navigation/crowd.h"
#include "platform/navigation/navigation_bake_settings.h"
#include "platform/navigation/navigation_bake_stats.h"
#include "platform/navigation/navigation_geometry.h"
#include "platform/navigation/navigation_surface.h"
#include "platform/physics/scene/physics_body.h"

namespace engine {

class Engine;
class NavigationMover;
class SceneObject;

/// The engine's navigation: the walkable surface of the running scene, baked from its static
/// solid collision volumes once the scene's components have started (so a level built at
/// start is covered) and again on request, and the crowd of NavigationMovers walking it,
/// moved on in the frame's navigation step.
///
/// A component that asks for a surface point while the scene's components are starting (an
/// agent drawing its first wander target) gets it from a surface baked then and there from
/// what the components started before it have built; the bake after the start is skipped
/// when it would be made from the same geometry.
///
/// What is baked: every solid collision volume that is switched on, on an active object that
/// neither moves by physics (a PhysicsBody or CharacterCapsule) nor walks the surface itself (a
/// NavigationMover on it or above it). Its faces that look up and are flat enough become
/// floor; everything else blocks. Character capsules stop the movers walking into them.
///
/// Surface and crowd belong to the scene: each scene starts without a surface and with an
/// empty crowd, as in a fresh engine, so that its walkers move the same whatever ran before.
class NavigationService : public Service {
  public:
    explicit NavigationService(Engine& engine, NavigationBakeSettings settings = {});
    ~NavigationService() override;

    /// After pointer events, before animation and audio: sounds start where movers stand.
    static constexpr int kOrder = -5;

    std::string_view name() const override { return "navigation"; }
    int order() const override { return kOrder; }
    void onSceneLoaded(Scene& scene) override;
    void onSceneUnloading(Scene& scene) override;
    void onLateFrame(float frameSeconds) override;

    /// Bakes the surface of the running scene now (after a level was rebuilt) and logs its
    /// size and time. A failed bake is logged and leaves the previous surface.
    Outcome<NavigationBakeStats> bake();

    /// The surface point nearest `point` no farther than `maxDistance` from it. When the
    /// surface has none, `point` itself: a wanderer that uses the answer unchecked then
    /// keeps a target where it asked rather than one far away. Asked while the scene's
    /// components start, it bakes the surface first (once).
    Vec3 nearestPoint(Vec3 point, float maxDistance);

    const NavigationSurface& surface() const { return surface_; }
    Crowd& crowd() { return *crowd_; }
    /// The geometry the last bake was made from.
    const NavigationGeometry& bakedGeometry() const { return geometry_; }

  private:
    friend class NavigationMover;

    void attach(NavigationMover& mover);
    void detach(NavigationMover& mover);
    /// Gathers the scene's static solid volumes as they stand into `geometry`.
    void collectGeometry(NavigationGeometry& geometry);
    /// Hands the crowd the character capsules of the scene as they stand now: agents walk up
    /// to a character and no further, instead of walking into it.
    void collectBlockers();
    /// Asks for the memory that following the mover a few after movers_[index] reads: its
    /// object and body before the crowd's update, its object, itself and its crowd placement
    /// after it (`placements`).
    void prefetchMoversAhead(std::size_t index, bool placements) const;

    Engine& engine_;
    NavigationBakeSettings settings_;
    NavigationSurface surface_;
    std::unique_ptr<Crowd> crowd_;  ///< refers to surface_, so declared after it
    NavigationGeometry geometry_;
    NavigationGeometry collected_;  ///< gathered to be compared with geometry_
    /// The scene's components have not all started yet (its first frame is to come).
    bool sceneStarting_ = true;
    /// A surface point was asked for while they started, and the surface baked for it.
    bool bakedWhileStarting_ = false;
    /// What following a switched-on mover reads every frame, kept together: movers, their
    /// objects and bodies lie scattered over the heap, and each of them read costs a wait for
    /// memory.
    struct FollowedMover {
        NavigationMover* mover;
        SceneObject* object;      ///< the mover's
        CrowdAgentHandle handle;  ///< the mover's
        Ref<PhysicsBody> body;    ///< the object's body when switched on; may be empty
        /// Where body lies (null without one), only ever prefetched: going through body to
        /// find it would wait for body's own head first.
        const PhysicsBody* bodyMemory;
        Vec3 placed;           ///< where the service last put the object
        bool carried = false;  ///< physics carried the object in the last frame
    };
    /// In order of switching on; each leaves before it is destroyed.
    std::vector<FollowedMover> movers_;
    std::vector<CrowdBlocker> blockers_;    ///< kept between frames for its storage
};

/// Adds the navigation service to an engine (after the physics service, whose volumes it
/// bakes from).
void addNavigationService(Engine& engine);

}  // namespace engine
