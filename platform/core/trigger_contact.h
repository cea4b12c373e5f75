#pragma once

#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"

namespace engine {

/// One trigger report as the components of one of its two objects hear it. A report pairs a
/// trigger volume with a solid volume inside it and goes to both objects, so a component that
/// should act only for what enters its own trigger checks ownIsTrigger.
struct TriggerContact {
    ObjectRef other;           ///< the object carrying the other volume
    ComponentRef otherVolume;  ///< the other object's collision volume (or character capsule)
    ComponentRef ownVolume;    ///< the volume of the hearing object
    /// True: the other volume is inside (entered, left) the hearing object's trigger volume.
    /// False: the hearing object's solid volume is inside the other object's trigger.
    bool ownIsTrigger = false;
};

}  // namespace engine
