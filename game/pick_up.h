#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// Something to pick up: while anything stays in its object's trigger volume with E held,
/// the object in gameObject is switched off.
class PickUp : public engine::Component {
  public:
    engine::ObjectRef gameObject;  ///< what disappears when picked up

    void onTriggerStay(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<PickUp>& type) {
        type.field("gameObject", &PickUp::gameObject);
    }
};

}  // namespace game
