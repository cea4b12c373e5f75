#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/render/color.h"

namespace engine {

/// The light that reaches every surface of a scene from no particular place. A scene has at
/// most one in effect: the first enabled one on an active object. Without one, scenes get
/// kDefaultColor at kDefaultIntensity, dim enough that places without lights read as dark.
///
/// Fields: "color", "intensity".
class AmbientLight : public Component {
  public:
    static constexpr Color kDefaultColor{0.55f, 0.6f, 0.75f, 1.0f};  ///< a cold night tint
    static constexpr float kDefaultIntensity = 0.12f;

    Color color = kDefaultColor;
    /// A factor on the colour; 0 or less leaves unlit places black.
    float intensity = kDefaultIntensity;

    static void describe(TypeBuilder<AmbientLight>& type) {
        type.field("color", &AmbientLight::color).field("intensity", &AmbientLight::intensity);
    }
};

}  // namespace engine
