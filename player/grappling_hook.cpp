/*
 * Holding the hook key casts a ray from the camera, and a hit starts a flight that pulls the
 * object straight to that point, with walking off and the line drawn. Arrival or the release key
 * ends it through endFlight, which undoes both.
 */
#include "player/grappling_hook.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_service.h"
#include "platform/physics/scene/physics_service.h"

namespace player {
namespace {

/// Nearer than this to the hook point, the flight is over; unit: m.
constexpr float kHookArrivalDistance = 0.5f;

}  // namespace

void GrapplingHook::onStart() {
    engine().service<engine::InputService>().state().setCursorLocked(true);
}

void GrapplingHook::onFrame() {
    const engine::InputState& input = engine().service<engine::InputService>().state();
    if (input.isHeld(hookKey))
        aim();
    if (IsFlying)
        flyOneStep();
    // IsFlying is checked again because flyOneStep may have just ended the flight.
    if (input.isHeld(releaseKey) && IsFlying) {
        IsFlying = false;
        endFlight();
    }
}

void GrapplingHook::aim() {
    const engine::SceneObject& view = cam->object();
    hit = engine().service<engine::PhysicsService>().castRay(
        view.position(), view.forward(), static_cast<float>(MaxDistance), cullingMask);
    // A miss during a flight leaves loc alone, so the flight goes on to the earlier point.
    if (!hit)
        return;
    IsFlying = true;
    loc = hit->point;
    FPC->CanMove = false;
    LR->setEnabled(true);
    LR->setPoint(1, loc);
}

void GrapplingHook::flyOneStep() {
    const engine::Vec3 from = object().position();
    const float distance = engine::Vec3::distance(from, loc);
    // Already on the point there is nowhere left to go (and no distance to divide by).
    const float share = distance > 0.0f ? std::min(speed * frameTime() / distance, 1.0f) : 1.0f;
    // At speed 10, a 0.02 s frame and 4 m to go, share is 0.05, a step of 0.2 m; the cap at 1
    // prevents overshooting.
    object().setPosition(engine::Vec3::lerp(from, loc, share));
    LR->setPoint(0, hand->position());
    if (engine::Vec3::distance(object().position(), loc) < kHookArrivalDistance) {
        IsFlying = false;
        endFlight();
    }
}

void GrapplingHook::endFlight() {
    FPC->CanMove = true;
    LR->setEnabled(false);
}

}  // namespace player
