#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec3.h"
#include "platform/navigation/crowd_agent_handle.h"

namespace engine {

class NavigationService;

/// Walks its object over the scene's navigation surface: it heads for its destination at its
/// speed along a route, steering around the other movers, and its object follows it once per
/// frame (the frame's navigation step), facing the way it walks. A script that puts the object
/// elsewhere puts the mover there too. While the object's PhysicsBody (one it had when the
/// mover was switched on) is dynamic, physics carries the object and the mover leaves it be;
/// once the body is kinematic again the mover takes over from where the object then stands.
///
/// Scene fields: "speed" (units per second), "acceleration", "radius", "height",
/// "heightAboveSurface" (where the object's origin stands above the surface point, e.g. the
/// chest of a figure whose eyes look from there).
class NavigationMover : public Component {
  public:
    float acceleration = 8.0f;        ///< unit: world units per second squared
    float radius = 0.5f;              ///< body radius kept from other movers
    float height = 2.0f;              ///< body height
    float heightAboveSurface = 0.0f;  ///< unit: world units

    /// Heads for the surface point nearest `target` (within the surface's search box). False,
    /// and the old destination kept, when there is no surface there or the mover is off.
    bool setDestination(Vec3 target);
    /// The destination on the surface; none before the first or after stop().
    std::optional<Vec3> destination() const;
    /// Forgets the destination and halts where it stands.
    void stop();

    /// Top speed from now on (world units per second, >= 0; others are ignored).
    float speed() const { return speed_; }
    void setSpeed(float speed);

    /// Where it walks now, on the surface (its object stands heightAboveSurface above).
    std::optional<Vec3> surfacePosition() const;
    Vec3 velocity() const;
    /// Distance along the route to the destination; none without one.
    std::optional<float> remainingDistance() const;
    /// Whether the surface lies under it.
    bool onSurface() const;

    void onActivated() override;
    void onDeactivated() override;

    static void describe(TypeBuilder<NavigationMover>& type) {
        type.field("speed", &NavigationMover::speed_)
            .field("acceleration", &NavigationMover::acceleration)
            .field("radius", &NavigationMover::radius)
            .field("height", &NavigationMover::height)
            .field("heightAboveSurface", &NavigationMover::heightAboveSurface);
    }

  private:
    friend class NavigationService;

    float speed_ = 3.5f;
    /// Set by the service while the mover is on; saves a service lookup on every call, as
    /// scripts steer their movers every frame.
    NavigationService* navigation_ = nullptr;
    CrowdAgentHandle handle_;  ///< null while off
};

}  // namespace engine
