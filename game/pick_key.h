#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"
#include "platform/physics/scene/collision_volume.h"

namespace game {

/// A door's key: whatever enters its object's trigger volume switches on the box volume of
/// the door (which its opening trigger needs), then hides the key.
class PickKey : public engine::Component {
  public:
    /// A volume on the door object; the door's BoxVolume is the one switched on.
    engine::Ref<engine::CollisionVolume> doorColliderHere;
    engine::ObjectRef keyGone;  ///< the key's visible object

    /// Switches the key component's own object off (for an animation event or a button).
    void AudioPay();
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<PickKey>& type) {
        type.field("doorColliderHere", &PickKey::doorColliderHere)
            .field("keyGone", &PickKey::keyGone)
            .operation("AudioPay", &PickKey::AudioPay);
    }
};

}  // namespace game
