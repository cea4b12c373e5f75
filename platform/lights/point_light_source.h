#pragma once

#include "platform/core/type_builder.h"
#include "platform/lights/light_source.h"

namespace engine {

/// A light that shines from its object's position in every direction (a lamp, a torch).
///
/// Fields: "color", "range" (world units), "intensity".
class PointLightSource : public LightSource {
  public:
    static void describe(TypeBuilder<PointLightSource>& type) {
        type.field("color", &PointLightSource::color)
            .field("range", &PointLightSource::range)
            .field("intensity", &PointLightSource::intensity);
    }
};

}  // namespace engine
