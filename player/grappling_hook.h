#pragma once

#include <cstdint>
#include <optional>

#include "platform/controllers/capsule_walk_controller.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"
#include "platform/input/key.h"
#include "platform/input/key_field.h"
#include "platform/math/vec3.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/scene/layer_fields.h"
#include "platform/physics/scene/physics_hit.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"

namespace player {

/// A rope shot where the camera looks: on the player object, while the hook key is held it
/// aims along the camera and, on a surface of cullingMask within MaxDistance, catches there
/// and flies the player straight to that point, the rope drawn from the hand. The flight ends
/// within 0.5 of the point or when the release key is held. While flying, the controller's
/// movement lock is set, so the player neither walks nor falls.
class GrapplingHook : public engine::Component {
  public:
    engine::Ref<engine::Camera> cam;  ///< aims the hook: its position and forward axis
    std::optional<engine::PhysicsHit> hit;  ///< the last aim's hit; empty after a miss
    engine::LayerMask cullingMask = engine::LayerMask::none();  ///< what the hook catches on
    std::int32_t MaxDistance = 0;  ///< the hook's range; unit: m
    bool IsFlying = false;         ///< the player is being pulled to loc
    engine::Vec3 loc;              ///< the hook point, in the world
    float speed = 10.0f;           ///< flight speed; unit: m/s
    engine::ObjectRef hand;        ///< where the rope leaves the player
    engine::Ref<engine::CapsuleWalkController> FPC;  ///< its movement lock is set in flight
    engine::Ref<engine::LineRenderer> LR;  ///< the rope: point 0 at the hand, 1 at the hook point
    engine::Key hookKey = engine::Key::Q;       ///< aims and catches while held
    engine::Key releaseKey = engine::Key::Space;  ///< lets go while held

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<GrapplingHook>& type) {
        type.field("cam", &GrapplingHook::cam)
            .field("cullingMask", &GrapplingHook::cullingMask)
            .field("MaxDistance", &GrapplingHook::MaxDistance)
            .field("IsFlying", &GrapplingHook::IsFlying)
            .field("loc", &GrapplingHook::loc)
            .field("speed", &GrapplingHook::speed)
            .field("hand", &GrapplingHook::hand)
            .field("FPC", &GrapplingHook::FPC)
            .field("LR", &GrapplingHook::LR)
            .field("hookKey", &GrapplingHook::hookKey)
            .field("releaseKey", &GrapplingHook::releaseKey);
    }

  private:
    void aim();
    void flyOneStep();
    /// The flight is over: the lock is cleared and the rope hidden.
    void endFlight();
};

}  // namespace player
