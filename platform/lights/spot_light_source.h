#pragma once

#include "platform/core/type_builder.h"
#include "platform/lights/light_source.h"

namespace engine {

/// A light that shines from its object's position in a cone along the object's forward axis
/// (a ceiling lamp, a guard's flashlight). The cone's edge is soft: the light fades over the
/// outer fifth of the cone's half angle.
///
/// Fields: "color", "range" (world units), "intensity", "spotAngle" (degrees).
class SpotLightSource : public LightSource {
  public:
    /// The cone's full opening angle. Unit: degrees; taken within [1, 179].
    float spotAngle = 30.0f;

    static void describe(TypeBuilder<SpotLightSource>& type) {
        type.field("color", &SpotLightSource::color)
            .field("range", &SpotLightSource::range)
            .field("intensity", &SpotLightSource::intensity)
            .field("spotAngle", &SpotLightSource::spotAngle);
    }
};

}  // namespace engine
