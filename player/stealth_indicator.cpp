#include "player/stealth_indicator.h"

#include "platform/core/scene_object.h"
#include "player/radius_text.h"

namespace player {

void StealthIndicator::onFrame() {
    // Enemies react to sight only of an object tagged exactly "Player".
    const bool seen = player->object().hasTag("Player");
    visibility->text = seen ? visibleText : hiddenText;
    visibility->color = seen ? visibleColor : hiddenColor;
    noise->text = noisePrefix + radiusText(player->currentPerceptionRadius());
    if (!icon.empty())
        icon->color = seen ? visibleColor : hiddenColor;
}

}  // namespace player
