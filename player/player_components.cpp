#include "player/player_components.h"

#include "platform/ui/ui_components.h"
#include "player/ammo_display.h"
#include "player/footsteps.h"
#include "player/health_bar.h"

namespace player {

void registerPlayerComponents(engine::ComponentRegistry& registry) {
    engine::registerUiComponents(registry);
    registry.add<HealthBar>("HealthBar");
    registry.add<AmmoDisplay>("AmmoDisplay");
    registry.add<Footsteps>("Footsteps");
}

}  // namespace player
