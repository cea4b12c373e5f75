#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/object_template.h"
#include "platform/core/type_builder.h"
#include "platform/physics/scene/physics_hit.h"

namespace player {

/// The ray gun on the gun object: while isFiring is false it fires by itself, one shot every
/// shootRate seconds (every frame at 0). A shot is a ray from the main camera through the
/// centre of the screen; where it hits within range, a projectile is launched from the gun
/// toward the hit point, and a Light zone hit is shot out. Every firing attempt, hit or not,
/// lowers ammo by one, which stops nothing. RayGunTrigger ties the firing to a button.
class RayGun : public engine::Component {
  public:
    /// How long a projectile lives at most; unit: seconds after its shot.
    static constexpr float kProjectileLifetime = 2.0f;

    std::int32_t ammo = 0;         ///< lowered by one per firing attempt, without a floor
    bool isFiring = false;         ///< while true, the gun does not fire
    float shootRate = 0.0f;        ///< seconds between two firing attempts
    engine::TemplateRef m_shotPrefab;  ///< the projectile; carries a ShotBehavior

    /// One shot (see the class comment).
    void shootRay();

    /// The result of the last shot's ray; empty when it met nothing.
    const std::optional<engine::PhysicsHit>& lastHit() const { return hit; }

    void onFrame() override;

    static void describe(engine::TypeBuilder<RayGun>& type) {
        type.field("ammo", &RayGun::ammo)
            .field("isFiring", &RayGun::isFiring)
            .field("shootRate", &RayGun::shootRate)
            .field("m_shotPrefab", &RayGun::m_shotPrefab)
            .operation("shootRay", &RayGun::shootRay);
    }

  private:
    float m_shootRateTimeStamp = 0.0f;  ///< game-clock time after which the next attempt may be
    std::optional<engine::PhysicsHit> hit;
    float range = 100.0f;  ///< the ray's length; unit: world units
};

}  // namespace player
