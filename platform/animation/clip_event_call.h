#pragma once

#include <string>

#include "platform/animation/keyframe_clip.h"

namespace engine {

class Component;

/// Calls the operation of a clip's event by name on every component of the animated object
/// (the object of `animated`, the controller or player) that describes it, each guarded. When
/// none does, one error line names the event, the clip and the object, and nothing else
/// happens.
void callClipEvent(const Component& animated, const ClipEvent& event, const std::string& clipPath);

}  // namespace engine
