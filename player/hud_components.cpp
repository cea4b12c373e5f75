/*
 * Adds each feedback component type to the given registry under a string equal to its class name;
 * a further component needs its own line here.
 */
#include "player/hud_components.h"

#include "player/captions.h"
#include "player/hud_message.h"
#include "player/hurt_feedback.h"
#include "player/message_line.h"
#include "player/shown_while_held.h"

namespace player {

void registerHudComponents(engine::ComponentRegistry& registry) {
    registry.add<HurtFeedback>("HurtFeedback");
    registry.add<Captions>("Captions");
    registry.add<MessageLine>("MessageLine");
    registry.add<HudMessage>("HudMessage");
    registry.add<ShownWhileHeld>("ShownWhileHeld");
}

}  // namespace player
