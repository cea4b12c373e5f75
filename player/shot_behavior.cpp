#include "player/shot_behavior.h"

#include "platform/core/engine.h"

namespace player {
namespace {

/// Points closer than this count as the same; unit: squared world units.
constexpr float kArrivedSquared = 1e-10f;

}  // namespace

void ShotBehavior::onFrame() {
    const engine::Vec3 at = object().position();
    const engine::Vec3 toTarget = m_target - at;
    if (engine::Vec3::dot(toTarget, toTarget) < kArrivedSquared) {
        explode();
        return;
    }
    object().setPosition(engine::Vec3::moveTowards(at, m_target, speed * frameTime()));
}

void ShotBehavior::explode() {
    if (collisionExplosion.empty())
        return;
    engine().copy(collisionExplosion, object().position(), object().rotation());
    engine().destroyNow(objectRef());
}

}  // namespace player
