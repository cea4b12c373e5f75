/*
 * Binds each component class to the name it is registered under, after the engine's own
 * user-interface components. The names are the class names exactly as spelled, and
 * addPlayerKeyActions uses several of the same strings, so keep the two in step when renaming one.
 */
#include "player/player_components.h"

#include "platform/ui/ui_components.h"
#include "player/ammo_display.h"
#include "player/attack_event.h"
#include "player/climb_up.h"
#include "player/crouch.h"
#include "player/footsteps.h"
#include "player/grappling_hook.h"
#include "player/hard_walk.h"
#include "player/health_bar.h"
#include "player/indestructable_light.h"
#include "player/ladder.h"
#include "player/ladder_type.h"
#include "player/leaning.h"
#include "player/light.h"
#include "player/my_script.h"
#include "player/player_example.h"
#include "player/ray_gun.h"
#include "player/ray_gun_trigger.h"
#include "player/remove_after.h"
#include "player/resize_player.h"
#include "player/shot_behavior.h"
#include "player/stealth_indicator.h"
#include "player/tag_changer.h"

namespace player {

void registerPlayerComponents(engine::ComponentRegistry& registry) {
    engine::registerUiComponents(registry);
    registry.add<HealthBar>("HealthBar");
    registry.add<AmmoDisplay>("AmmoDisplay");
    registry.add<Footsteps>("Footsteps");

    // Traversal.
    registry.add<Ladder>("Ladder");
    registry.add<LadderType>("LadderType");
    registry.add<ClimbUp>("ClimbUp");
    registry.add<GrapplingHook>("GrapplingHook");
    registry.add<ResizePlayer>("ResizePlayer");

    // Combat, stealth and the ray gun.
    registry.add<PlayerExample>("PlayerExample");
    registry.add<AttackEvent>("AttackEvent");
    registry.add<MyScript>("MyScript");
    registry.add<RemoveAfter>("RemoveAfter");
    // Crouch and HardWalk are component classes here; PlayerExample has methods with the same
    // names, which only set its walk perception radius.
    registry.add<Crouch>("Crouch");
    // The lower-case name is the class's own spelling, and the two lean actions in
    // addPlayerKeyActions refer to it that way.
    registry.add<leaning>("leaning");
    registry.add<HardWalk>("HardWalk");
    registry.add<Light>("Light");
    registry.add<IndestructableLight>("IndestructableLight");
    registry.add<TagChanger>("TagChanger");
    registry.add<RayGun>("RayGun");
    registry.add<RayGunTrigger>("RayGunTrigger");
    registry.add<ShotBehavior>("ShotBehavior");
    registry.add<StealthIndicator>("StealthIndicator");
}

}  // namespace player
