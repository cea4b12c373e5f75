#pragma once

#include "platform/core/component.h"

namespace enemy {

/// A marker scenes may put on a chasing enemy; it has no fields and does nothing.
class Chase : public engine::Component {};

}  // namespace enemy
