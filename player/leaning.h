#pragma once

#include "platform/controllers/walk_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"
#include "platform/input/key.h"
#include "platform/input/key_field.h"
#include "platform/math/rotation.h"
#include "platform/math/vec3.h"

namespace player {

/// Leaning around corners: while a lean key is held the camera (the first child of the
/// first-person controller's object) glides 1.5 units to that side and the view rolls, unless
/// a wall lies within 0.5 units on that side of the camera; released, it glides back. Left
/// wins when both keys are held.
class leaning : public engine::Component {
  public:
    /// How far the camera leans out; unit: the controller object's local units.
    static constexpr float kLeanOffset = 1.5f;
    /// A wall closer than this on a side stops the lean to that side; unit: world units.
    static constexpr float kWallCheckDistance = 0.5f;

    engine::Key leanLeftKey = engine::Key::Q;
    engine::Key leanRightKey = engine::Key::E;

    bool leaningLeft() const { return m_IsLeaningLeft; }
    bool leaningRight() const { return m_IsLeaningRight; }

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<leaning>& type) {
        type.field("leanLeftKey", &leaning::leanLeftKey)
            .field("leanRightKey", &leaning::leanRightKey)
            .field("m_Amount", &leaning::m_Amount)
            .field("m_LeaningSpeed", &leaning::m_LeaningSpeed);
    }

  private:
    /// Whether a ray of kWallCheckDistance from the camera along `direction` meets anything.
    bool wallToward(engine::Vec3 direction) const;

    float m_Amount = 10.0f;        ///< roll asked of the view while leaning; unit: degrees
    float m_LeaningSpeed = 10.0f;  ///< share of the way to the target per second
    engine::Ref<engine::WalkController> m_FPSController;
    engine::ObjectRef m_CameraTransform;
    engine::Vec3 m_IntPos;
    engine::Rotation m_IntRot;
    bool m_IsLeaningLeft = false;
    bool m_IsLeaningRight = false;
};

}  // namespace player
