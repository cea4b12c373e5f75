#pragma once

#include "platform/core/component.h"
#include "platform/render/color.h"

namespace engine {

/// What point and spot lights share: their colour, how strong they shine and how far. A light
/// shines while it is enabled on an active object.
///
/// A light's reach ends smoothly at `range`: its contribution falls with distance and is zero
/// from `range` on, so a room lit by its lamps stays lit while the corridor beyond stays dark.
class LightSource : public Component {
  public:
    Color color = Color::white();
    /// Unit: world units. 0 or less: the light reaches nothing.
    float range = 10.0f;
    /// A factor on the colour: 1 lights a white surface that faces the light fully at close
    /// range. 0 or less: off.
    float intensity = 1.0f;

  protected:
    LightSource() = default;
};

}  // namespace engine
