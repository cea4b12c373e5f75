/*
 * Adds the light component types and the flicker to a component registry.
 */
#include "platform/lights/light_components.h"

#include "platform/lights/ambient_light.h"
#include "platform/lights/light_flicker.h"
#include "platform/lights/point_light_source.h"
#include "platform/lights/spot_light_source.h"

namespace engine {

// Each string is the name its type is registered under, so renaming one affects every lookup by
// that name.
void registerLightComponents(ComponentRegistry& registry) {
    registry.add<PointLightSource>("PointLightSource");
    registry.add<SpotLightSource>("SpotLightSource");
    registry.add<AmbientLight>("AmbientLight");
    registry.add<LightFlicker>("LightFlicker");
}

}  // namespace engine
