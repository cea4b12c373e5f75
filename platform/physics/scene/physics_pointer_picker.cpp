/*
 * Answers pointer picking with a ray cast through the physics service, and installs that picker on
 * request. The service is looked up on each pick, so it may be added after the picker.
 */
#include "platform/physics/scene/physics_pointer_picker.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/input/pointer_service.h"
#include "platform/physics/scene/physics_service.h"

namespace engine {

std::optional<PointerHit> PhysicsPointerPicker::pick(Engine& engine, const CameraRay& ray,
                                                     float maxDistance) {
    const PhysicsService* physics = engine.findService<PhysicsService>();
    if (physics == nullptr)
        return std::nullopt;
    const std::optional<PhysicsHit> hit = physics->castRay(ray.origin, ray.direction, maxDistance);
    if (!hit)
        return std::nullopt;
    // The contact point, normal and volume are dropped; the pointer gets the object and distance.
    return PointerHit{hit->object, hit->distance};
}

void pickPointerByPhysics(Engine& engine) {
    if (PointerService* pointer = engine.findService<PointerService>())
        pointer->setPicker(std::make_unique<PhysicsPointerPicker>());
}

}  // namespace engine
