#include "player/player_components.h"

#include "platform/ui/ui_components.h"
#include "player/ammo_display.h"
#include "player/climb_up.h"
#include "player/grappling_hook.h"
#include "player/health_bar.h"
#include "player/ladder.h"
#include "player/ladder_type.h"
#include "player/resize_player.h"

namespace player {

void registerPlayerComponents(engine::ComponentRegistry& registry) {
    engine::registerUiComponents(registry);
    registry.add<HealthBar>("HealthBar");
    registry.add<AmmoDisplay>("AmmoDisplay");

    // Traversal.
    registry.add<Ladder>("Ladder");
    registry.add<LadderType>("LadderType");
    registry.add<ClimbUp>("ClimbUp");
    registry.add<GrapplingHook>("GrapplingHook");
    registry.add<ResizePlayer>("ResizePlayer");
}

}  // namespace player
