#include "player/player_components.h"

#include "platform/ui/ui_components.h"
#include "player/ammo_display.h"
#include "player/attack_event.h"
#include "player/health_bar.h"
#include "player/my_script.h"
#include "player/player_example.h"
#include "player/remove_after.h"

namespace player {

void registerPlayerComponents(engine::ComponentRegistry& registry) {
    engine::registerUiComponents(registry);
    registry.add<HealthBar>("HealthBar");
    registry.add<AmmoDisplay>("AmmoDisplay");

    // Combat, stealth and the ray gun.
    registry.add<PlayerExample>("PlayerExample");
    registry.add<AttackEvent>("AttackEvent");
    registry.add<MyScript>("MyScript");
    registry.add<RemoveAfter>("RemoveAfter");
}

}  // namespace player
