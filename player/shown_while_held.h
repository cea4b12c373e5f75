#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_label.h"

namespace player {

/// Shows a heads-up label (the ammo count) only while `item` (the gun) is in the player's
/// hand: active, and on an object under the one carrying the PlayerExample. The label is
/// switched on and off, not its object, so the counter beside it keeps counting as before.
///
/// Fields: "item", "label".
class ShownWhileHeld : public engine::Component {
  public:
    engine::ObjectRef item;
    engine::Ref<engine::UiLabel> label;

    void onStart() override { onFrame(); }
    void onFrame() override;

    static void describe(engine::TypeBuilder<ShownWhileHeld>& type) {
        type.field("item", &ShownWhileHeld::item).field("label", &ShownWhileHeld::label);
    }
};

}  // namespace player
