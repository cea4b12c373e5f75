#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/on_screen_touch_field.h"

namespace player {

/// The phone input bridge: every frame it copies the on-screen joystick, button and touch
/// field into the rigid-body first-person controller on its object (movement, jump, look),
/// so that these controls own those three inputs while it is active.
class MyScript : public engine::Component {
  public:
    engine::Ref<engine::OnScreenJoystick> MoveJoystick;
    engine::Ref<engine::OnScreenButton> JumpButton;
    engine::Ref<engine::OnScreenTouchField> TouchField;

    void onFrame() override;

    static void describe(engine::TypeBuilder<MyScript>& type) {
        type.field("MoveJoystick", &MyScript::MoveJoystick)
            .field("JumpButton", &MyScript::JumpButton)
            .field("TouchField", &MyScript::TouchField);
    }
};

}  // namespace player
