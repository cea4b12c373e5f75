#pragma once

#include "platform/core/component.h"

namespace game {

/// A marker that scenes may carry; it has no behaviour.
class SceneManaging : public engine::Component {};

}  // namespace game
