/*
 * Reads the lean keys each frame, drops a side whose ray meets something, then moves the camera
 * part of the way to a target and asks the controller for a roll. onStart has to run first,
 * because it stores the camera and the rest pose that onFrame works from.
 */
#include "player/leaning.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "platform/physics/scene/physics_service.h"

namespace player {

void leaning::onStart() {
    m_FPSController = object().findComponent<engine::WalkController>();
    m_CameraTransform = m_FPSController->object().child(0);
    m_IntPos = m_CameraTransform->localPosition();
    m_IntRot = m_CameraTransform->localRotation();
}

bool leaning::wallToward(engine::Vec3 direction) const {
    // Ray casts never meet the ignore-raycast layer, nor the player's own capsule, which the
    // camera starts inside.
    return engine()
        .service<engine::PhysicsService>()
        .castRay(m_CameraTransform->position(), direction, kWallCheckDistance)
        .has_value();
}

void leaning::onFrame() {
    const engine::InputState& input = engine().service<engine::InputService>().state();
    m_IsLeaningLeft = input.isHeld(leanLeftKey);
    m_IsLeaningRight = input.isHeld(leanRightKey);
    const engine::Vec3 cameraRight = m_CameraTransform->right();
    // With both keys held and a wall only on the left, the right lean still goes ahead.
    if (wallToward(-cameraRight))
        m_IsLeaningLeft = false;
    if (wallToward(cameraRight))
        m_IsLeaningRight = false;

    const engine::Vec3 current = m_CameraTransform->localPosition();
    engine::Vec3 target = m_IntPos;
    if (m_IsLeaningLeft) {
        target = {m_IntPos.x - kLeanOffset, m_IntPos.y, current.z};
        m_FPSController->requestRoll(m_Amount);
    } else if (m_IsLeaningRight) {
        target = {m_IntPos.x + kLeanOffset, m_IntPos.y, current.z};
        m_FPSController->requestRoll(-m_Amount);
    } else {
        m_FPSController->requestRoll(m_IntRot.toEuler().z);
    }
    // At speed 10 a frame of 0.02 s gives 0.2, so a lean from rest covers 0.3 of its 1.5 units;
    // the clamp keeps a long frame from overshooting.
    const float share = std::clamp(frameTime() * m_LeaningSpeed, 0.0f, 1.0f);
    m_CameraTransform->setLocalPosition(engine::Vec3::lerp(current, target, share));
}

}  // namespace player
