#include "player/ray_gun.h"

#include "platform/core/engine.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/render/camera.h"
#include "player/light.h"
#include "player/shot_behavior.h"

namespace player {

void RayGun::onFrame() {
    if (isFiring)
        return;
    const float now = engine().time().clock();
    if (!(now > m_shootRateTimeStamp))
        return;
    shootRay();
    --ammo;
    m_shootRateTimeStamp = now + shootRate;
}

void RayGun::shootRay() {
    // The centre pixel in whole numbers: an odd size rounds down.
    const engine::Vec2 screen = engine().screenSize();
    const engine::Vec2 centre{static_cast<float>(static_cast<std::int32_t>(screen.x) / 2),
                              static_cast<float>(static_cast<std::int32_t>(screen.y) / 2)};
    const engine::CameraRay ray =
        engine::Camera::main(engine())->rayThroughScreenPoint(centre, screen);
    hit = engine().service<engine::PhysicsService>().castRay(ray.origin, ray.direction, range);
    if (!hit)
        return;
    if (engine::Ref<Light> light = hit->object->findComponent<Light>())
        light->fade();
    const engine::ObjectRef shot = engine().copy(m_shotPrefab, object().position(), object().rotation());
    // Scheduled before the projectile is looked at, so that even a template without a
    // ShotBehavior leaves no copy behind.
    engine().destroy(shot, kProjectileLifetime);
    shot->findComponent<ShotBehavior>()->setTarget(hit->point);
}

}  // namespace player
