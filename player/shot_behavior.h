#pragma once

#include "platform/core/component.h"
#include "platform/core/object_template.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec3.h"

namespace player {

/// A ray gun's projectile: it flies straight to its target at speed and, the frame after it
/// arrives, bursts (a copy of collisionExplosion in its place). Without a burst template it
/// waits at the target until the gun's removal.
class ShotBehavior : public engine::Component {
  public:
    engine::Vec3 m_target;                   ///< the point it flies to
    engine::TemplateRef collisionExplosion;  ///< the burst; may be empty
    float speed = 0.0f;                      ///< unit: world units per second

    void setTarget(engine::Vec3 target) { m_target = target; }
    /// The burst: the explosion in its place, and the projectile gone at once.
    void explode();

    void onFrame() override;

    static void describe(engine::TypeBuilder<ShotBehavior>& type) {
        type.field("m_target", &ShotBehavior::m_target)
            .field("collisionExplosion", &ShotBehavior::collisionExplosion)
            .field("speed", &ShotBehavior::speed)
            .operation("explode", &ShotBehavior::explode);
    }
};

}  // namespace player
