#pragma once

#include <cstdint>

#include "platform/physics/physics_handle.h"

namespace engine {

/// Where a (trigger, other volume) pair stands after a step.
enum class ContactPhase : std::uint8_t {
    Enter,  ///< overlapping now, not after the previous step
    Stay,   ///< overlapping after this step and the previous one
    Leave,  ///< overlapped after the previous step, no longer (or a volume went away)
};

/// One trigger contact report of a step. The user data are copied when the pair is seen, so a
/// leave caused by removal still says whose volumes they were although the handles are stale.
struct TriggerEvent {
    ContactPhase phase = ContactPhase::Enter;
    VolumeHandle trigger;
    VolumeHandle other;  ///< a solid volume
    std::uint64_t triggerUserData = 0;
    std::uint64_t otherUserData = 0;
};

}  // namespace engine
