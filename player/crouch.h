#pragma once

#include "platform/controllers/capsule_walk_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"
#include "platform/input/key.h"
#include "platform/input/key_field.h"
#include "platform/physics/scene/character_capsule.h"

namespace player {

/// Crouching on a key press: the player's character capsule drops to CrouchHeight (the
/// player also grows quieter: walk perception radius 0.5), and the next press stands it up
/// to the height it had at the start.
class Crouch : public engine::Component {
  public:
    float CrouchHeight = 0.01f;            ///< the capsule's height while crouching; unit: m
    engine::Key crouchkey = engine::Key::C;  ///< toggles crouching

    bool crouching() const { return crouch; }

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<Crouch>& type) {
        type.field("CrouchHeight", &Crouch::CrouchHeight).field("crouchkey", &Crouch::crouchkey);
    }

  private:
    engine::Ref<engine::CapsuleWalkController> fpsc;
    engine::Ref<engine::CharacterCapsule> cc;
    bool crouch = false;
    float originalHeight = 0.0f;
};

}  // namespace player
