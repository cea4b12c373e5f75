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

namespace engine {

class Engine;
class NavigationMover;

/// The engine's navigation: the walkable surface of the running scene, baked from its static
/// solid collision volumes once the scene's components have started (so a level built at
/// start is covered) and again on request, and the crowd of NavigationMovers walking it,
/// moved on in the frame's navigation step.
///
/// What is baked: every solid collision volume that is switched on, on an active object that
/// neither moves by physics (a PhysicsBody or CharacterCapsule) nor walks the surface itself (a
/// NavigationMover on it or above it). Its faces that look up and are flat enough become
/// floor; everything else blocks.
class NavigationService : public Service {
  public:
    explicit NavigationService(Engine& engine, NavigationBakeSettings settings = {});
    ~NavigationService() override;

    /// After pointer events, before animation and audio: sounds start where movers stand.
    static constexpr int kOrder = -5;

    std::string_view name() const override { return "navigation"; }
    int order() const override { return kOrder; }
    void onSceneLoaded(Scene& scene) override;
    void onLateFrame(float frameSeconds) override;

    /// Bakes the surface of the running scene now (after a level was rebuilt) and logs its
    /// size and time. A failed bake is logged and leaves the previous surface.
    Outcome<NavigationBakeStats> bake();

    /// The surface point nearest `point` no farther than `maxDistance` from it. When the
    /// surface has none, `point` itself: a wanderer that uses the answer unchecked then
    /// keeps a target where it asked rather than one far away.
    Vec3 nearestPoint(Vec3 point, float maxDistance) const;

    const NavigationSurface& surface() const { return surface_; }
    Crowd& crowd() { return *crowd_; }
    /// The geometry the last bake was made from.
    const NavigationGeometry& bakedGeometry() const { return geometry_; }

  private:
    friend class NavigationMover;

    void attach(NavigationMover& mover);
    void detach(NavigationMover& mover);
    void collectGeometry();

    Engine& engine_;
    NavigationBakeSettings settings_;
    NavigationSurface surface_;
    std::unique_ptr<Crowd> crowd_;  ///< refers to surface_, so declared after it
    NavigationGeometry geometry_;
    std::vector<NavigationMover*> movers_;  ///< switched on; each leaves before it is destroyed
};

/// Adds the navigation service to an engine (after the physics service, whose volumes it
/// bakes from).
void addNavigationService(Engine& engine);

}  // namespace engine
